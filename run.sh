#!/usr/bin/env bash
# Installs what is missing, builds and starts Zobrelin; an optional argument is a project file to open.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" -j "$(nproc)" --target zobrelin
exec "$here/build/src/app/zobrelin" "$@"
