#!/usr/bin/env bash
# Draws a small building in the real window on a virtual X screen, computes, steps the results and
# saves a picture of the window. Usage: draw_building_test.sh <program> <its arguments...>
set -euo pipefail
program=$1
shift

source "$(dirname "$0")/throwaway_user.sh"

xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "$@"
