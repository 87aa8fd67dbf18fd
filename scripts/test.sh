#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest: once in the normal
# build and once more in a debug build under AddressSanitizer and UndefinedBehaviorSanitizer
# (both replay the kept fuzz inputs); in between, every fuzz target runs for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/setup.sh build
ctest --test-dir build -j"$jobs" --output-on-failure

# A short fixed fuzz run of every parser (a longer one is the same command with more seconds).
FUZZ_PARALLEL=$(( jobs > 1 ? jobs / 2 : 1 )) bash scripts/fuzz.sh 15

bash scripts/setup.sh build-asan -DPENDRIX_SANITIZE=ON -DPENDRIX_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan -j"$jobs" --output-on-failure
