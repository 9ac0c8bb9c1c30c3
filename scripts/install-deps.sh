#!/usr/bin/env bash
# Installs what building and testing morvax needs on a Debian machine, only
# when something is missing, and says what it installs.
set -euo pipefail

# The native build: compiler, CMake, Ninja, ncurses, GoogleTest, Google
# Benchmark, tmux for the terminal program's end-to-end tests.
native=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev googletest libbenchmark-dev
  tmux ncurses-term python3)
# The Windows build and its tests under Wine: mingw-w64 (64-bit, win32
# threads; GoogleTest is built from the googletest sources above), 64-bit
# Wine and its fonts, a headless X server and what drives it (xdotool,
# xclip, xprop from x11-utils, xauth) and ImageMagick for screenshots.
windows=(g++-mingw-w64-x86-64-win32 wine wine64 fonts-wine xvfb xdotool xclip x11-utils xauth
  imagemagick)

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
  echo "install-deps: installing $* ($recommends)"
  if [ -z "$updated" ]; then
    $sudo apt-get update -qq
    updated=1
  fi
  local options=()
  [ "$recommends" = no-recommends ] && options+=(--no-install-recommends)
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${options[@]}" "$@" >/dev/null
}

mapfile -t missing < <(missing_from "${native[@]}")
install_packages recommends "${missing[@]}"
# Without recommends: Wine and ImageMagick would bring a desktop's worth of
# packages (and 32-bit Wine, which nothing here needs).
mapfile -t missing < <(missing_from "${windows[@]}")
install_packages no-recommends "${missing[@]}"
