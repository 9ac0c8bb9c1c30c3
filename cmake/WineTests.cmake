# Tests of the Windows programs, run from the Windows build tree under Wine
# on a headless X server of each test's own (tests/wine/env.sh).
#
#   morvax_add_wine_gtest(target)  a GoogleTest program built here; each of
#                                  its cases runs in a process of its own
#   morvax_add_wine_script(name script.sh args...)
#                                  a bash test driving Windows programs
#
# Programs built with mingw test themselves with GoogleTest compiled from
# Debian's source package by the same compiler (target morvax_wine_gtest,
# with its main). One Wine prefix is made before the tests (the fixture
# wine_prefix) and every test copies it.
set(MORVAX_WINE_DIR ${CMAKE_SOURCE_DIR}/tests/wine)
set(MORVAX_WINE_STATE ${CMAKE_BINARY_DIR}/wine-state)
set(MORVAX_WINE_ARTEFACTS ${CMAKE_BINARY_DIR}/wine-artefacts)

if(MORVAX_WINE_TESTS)
  set(MORVAX_GTEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest sources, built with the cross compiler for the tests under Wine")
  if(NOT EXISTS ${MORVAX_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${MORVAX_GTEST_SOURCE}: "
      "bash scripts/install-deps.sh installs them (Debian package googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MORVAX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The win32 thread model of Debian's mingw has no std::mutex: GoogleTest
  # and the tests get stand-ins on Windows' own locks.
  foreach(target gtest gtest_main)
    target_compile_options(${target} PUBLIC -include ${MORVAX_WINE_DIR}/gtest_win32_threads.h)
    target_compile_options(${target} PRIVATE -w)
  endforeach()
  add_library(morvax_wine_gtest INTERFACE)
  target_link_libraries(morvax_wine_gtest INTERFACE gtest gtest_main)

  add_test(NAME wine_prefix_setup COMMAND bash ${MORVAX_WINE_DIR}/prefix.sh setup)
  add_test(NAME wine_prefix_cleanup COMMAND bash ${MORVAX_WINE_DIR}/prefix.sh cleanup)
  set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300
    ENVIRONMENT MORVAX_WINE_STATE=${MORVAX_WINE_STATE})
  set_tests_properties(wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 60
    ENVIRONMENT MORVAX_WINE_STATE=${MORVAX_WINE_STATE})
endif()

function(morvax_wine_test_properties test)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 600
    ENVIRONMENT "MORVAX_WINE_STATE=${MORVAX_WINE_STATE};MORVAX_WINE_ARTEFACTS=${MORVAX_WINE_ARTEFACTS}/${test}"
    LABELS wine)
endfunction()

function(morvax_add_wine_gtest target)
  if(NOT MORVAX_WINE_TESTS)
    return()
  endif()
  add_test(NAME wine_${target}
    COMMAND bash ${MORVAX_WINE_DIR}/run_gtest.sh $<TARGET_FILE:${target}>)
  morvax_wine_test_properties(wine_${target})
endfunction()

function(morvax_add_wine_script name script)
  if(NOT MORVAX_WINE_TESTS)
    return()
  endif()
  add_test(NAME wine_${name} COMMAND bash ${script} ${ARGN})
  morvax_wine_test_properties(wine_${name})
endfunction()
