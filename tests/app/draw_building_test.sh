#!/usr/bin/env bash
# Draws a small building in the real window on a virtual X screen, computes, steps the results and
# saves a picture of the window. Usage: draw_building_test.sh <program> <its arguments...>
set -euo pipefail
program=$1
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "$@"
