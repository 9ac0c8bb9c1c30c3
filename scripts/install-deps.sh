#!/usr/bin/env bash
# Installs what building and testing morvax needs on a Debian machine, only
# when something is missing, and says which packages it installs (through
# apt-get, with sudo when not root) before it does.
#
#   install-deps.sh            everything: both programs, every test
#   install-deps.sh terminal   only what building morvax-dos needs
set -euo pipefail

# morvax-dos alone, without its tests: compiler, CMake, Ninja, terminfo.
terminal=(g++ cmake ninja-build libncurses-dev)
# The native build with its tests: GoogleTest (and its sources, which the
# Windows tree builds too), Google Benchmark, tmux for the terminal
# program's end-to-end tests, the format check, dpkg-shlibdeps and readelf
# for the Debian package and its test; python3 also writes the Windows
# package's read.me.
native=("${terminal[@]}" pkg-config libgtest-dev googletest libbenchmark-dev
  tmux ncurses-term python3 clang-format dpkg-dev binutils)
# The Windows build and its tests under Wine: mingw-w64 (64-bit, win32
# threads), 64-bit Wine and its fonts, a headless X server and what drives
# it (xdotool, xclip, xprop and xdpyinfo from x11-utils, xauth) and
# ImageMagick for screenshots; unzip for the test of the zip package.
windows=(g++-mingw-w64-x86-64-win32 wine wine64 fonts-wine xvfb xdotool xclip x11-utils xauth
  imagemagick unzip)

missing_from() {
  local p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || echo "$p"
  done
}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
updated=""
# install_packages recommends|no-recommends package...
install_packages() {
  local recommends=$1
  shift
  [ $# -gt 0 ] || return 0
  echo "install-deps.sh: these packages are missing and will be installed with apt-get ($recommends):" >&2
  echo "  $*" >&2
  if [ -z "$updated" ]; then
    $sudo apt-get update -qq
    updated=1
  fi
  local options=()
  [ "$recommends" = no-recommends ] && options+=(--no-install-recommends)
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${options[@]}" "$@" >/dev/null
  echo "install-deps.sh: installed $*" >&2
}

case "${1:-}" in
  "") ;;
  terminal)
    native=("${terminal[@]}")
    windows=()
    ;;
  *)
    echo "usage: $0 [terminal]" >&2
    exit 2
    ;;
esac

mapfile -t missing_native < <(missing_from "${native[@]}")
mapfile -t missing_windows < <(missing_from "${windows[@]}")
install_packages recommends "${missing_native[@]}"
# Without recommends: Wine and ImageMagick would bring a desktop's worth of
# packages (and 32-bit Wine, which nothing here needs).
install_packages no-recommends "${missing_windows[@]}"
if [ ${#missing_native[@]} -eq 0 ] && [ ${#missing_windows[@]} -eq 0 ]; then
  echo "install-deps.sh: every package needed is installed; nothing to install" >&2
fi
