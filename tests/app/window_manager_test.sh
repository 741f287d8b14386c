#!/usr/bin/env bash
# Runs a program on a virtual X screen of the given size under a real window manager (openbox), which
# frames its windows with title bars and borders as a desktop does.
# Usage: window_manager_test.sh <width>x<height> <program> <its arguments...>
set -euo pipefail
size=$1
shift

source "$(dirname "$0")/throwaway_user.sh"

# The window manager starts the program once it runs; the program leaves its status and ends it.
{
    echo '#!/usr/bin/env bash'
    printf '%q ' "$@"
    echo "> $(printf '%q' "$work/output") 2>&1"
    echo "echo \$? > $(printf '%q' "$work/status")"
    echo 'openbox --exit'
} > "$work/run"
chmod +x "$work/run"
xvfb-run -a -s "-screen 0 ${size}x24" openbox --sm-disable --startup "$work/run" > "$work/openbox.log" 2>&1 || true
cat "$work/output" 2>/dev/null || true
if [ ! -f "$work/status" ]; then
    echo "the window manager did not run the program:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi
exit "$(cat "$work/status")"
