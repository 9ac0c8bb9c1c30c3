# Packages made by cpack from the install rules of the tree:
#   native tree:   cpack -G DEB  ->  morvax-dos_<version>_<arch>.deb
#   Windows tree:  cpack -G ZIP  ->  morvax-<version>-win64.zip
# The version is the first word of the program's own version text, so the
# package and --version never disagree.
function(morvax_version_of source out)
  file(STRINGS ${source} line REGEX "version_text = \"")
  string(REGEX MATCH "version_text = \"([0-9][0-9A-Za-z.]*)" match "${line}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no version text in ${source}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

set(CPACK_PACKAGE_VENDOR "morvax")
set(MORVAX_PACKAGE_CONTACT "morvax maintainers <maintainers@users.noreply.c-seed-554c1c6b.example>"
  CACHE STRING "Maintainer named in the packages")
set(CPACK_PACKAGE_CONTACT "${MORVAX_PACKAGE_CONTACT}")

if(WIN32)
  morvax_version_of(${CMAKE_SOURCE_DIR}/win/core/command_build.cpp MORVAX_VERSION)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME morvax)
  set(CPACK_PACKAGE_VERSION ${MORVAX_VERSION})
  set(CPACK_PACKAGE_FILE_NAME morvax-${MORVAX_VERSION}-win64)
  # The programs and read.me side by side in one folder: morvax.exe starts
  # pelrin.exe from its own directory, and its about box points to read.me.
  set(CPACK_COMPONENTS_ALL windows_programs)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(MORVAX_READ_ME ${CMAKE_BINARY_DIR}/read.me)
  add_custom_command(OUTPUT ${MORVAX_READ_ME}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/read_me.py
      ${CMAKE_SOURCE_DIR}/README.md ${MORVAX_READ_ME}
    DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/read_me.py VERBATIM)
  add_custom_target(morvax_read_me ALL DEPENDS ${MORVAX_READ_ME})
  install(TARGETS morvax pelrin RUNTIME DESTINATION . COMPONENT windows_programs)
  install(FILES ${MORVAX_READ_ME} DESTINATION . COMPONENT windows_programs)
else()
  morvax_version_of(${CMAKE_SOURCE_DIR}/core/command/command_build_dos.cpp MORVAX_VERSION)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME morvax-dos)
  set(CPACK_PACKAGE_VERSION ${MORVAX_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small keyboard-driven text editor on a 25 x 80 terminal screen")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "small keyboard-driven text editor on a 25 x 80 terminal screen\n"
    "morvax-dos edits text files in buffers shown in windows stacked above an\n"
    "echo line, with key maps, a kill buffer, undo, searches, a startup file\n"
    "of commands, and incremental logs that survive a crash. Files keep DOS\n"
    "conventions: CR LF line ends, backups named .bak, code page 437 text.")
  string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION editors)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The run-time dependencies (libtinfo, the C and C++ libraries) as
  # dpkg-shlibdeps finds them in the linked program.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  # The program, and the manual page and README gzipped as Debian keeps
  # them; cmake --install alone installs the plain manual page instead.
  set(CPACK_COMPONENTS_ALL program debian_docs)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
endif()

include(CPack)
