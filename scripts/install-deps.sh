#!/usr/bin/env bash
# Installs what building and testing morvax needs on a Debian machine, only
# when something is missing, and says which packages it installs (through
# apt-get, with sudo when not root) before it does.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux ncurses-term python3)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps.sh: these packages are missing and will be installed with apt-get:" >&2
  echo "  ${missing[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  echo "install-deps.sh: installed ${missing[*]}" >&2
else
  echo "install-deps.sh: every package needed is installed; nothing to install" >&2
fi
