#!/usr/bin/env bash
# Starts the program on a virtual X screen with a project file, takes a picture of the screen and
# checks that the window shows something.
# Usage: screenshot_test.sh <zobrelin> <grab_screen> <project> <picture> [<width>x<height>]
set -euo pipefail
program=$1 grab=$2 project=$3 picture=$4 size=${5:-1600x1000}

source "$(dirname "$0")/throwaway_user.sh"

xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
    "$1" "$2" &
    pid=$!
    status=0
    "$3" "$4" 20 || status=$?
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit "$status"
' _ "$program" "$project" "$grab" "$picture"
