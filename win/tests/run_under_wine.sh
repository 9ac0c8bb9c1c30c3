#!/bin/bash
# Runs a program of the window build in a headless Wine session; its exit
# status is the program's.
set -u
. "$(dirname "$0")/wine_session.sh"
wine "$@"
