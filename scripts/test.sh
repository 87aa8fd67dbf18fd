#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest: once in the normal
# build and once more in a debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/setup.sh build
ctest --test-dir build -j"$jobs" --output-on-failure

bash scripts/setup.sh build-asan -DPENDRIX_SANITIZE=ON -DPENDRIX_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan -j"$jobs" --output-on-failure
