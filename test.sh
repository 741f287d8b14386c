#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build, then all of it again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The window modules and their tests too: a fault in the window's own code shows there as well.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOB_SANITIZE=ON -DZOB_WITH_GUI=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The project-file reader under libFuzzer for a bounded time; libFuzzer needs clang.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DZOB_SANITIZE=ON -DZOB_WITH_GUI=OFF -DZOB_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target projectfile_fuzz
ctest --test-dir build-fuzz -L fuzz --output-on-failure
