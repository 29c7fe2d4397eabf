#!/usr/bin/env bash
# Builds the whole test suite with the address and undefined-behaviour
# sanitizers (the linux-sanitize preset) and runs it. Any report of either
# sanitizer fails the test that made it, and any compiler warning the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset linux-sanitize -DPCTAVIN_WERROR=ON
cmake --build --preset linux-sanitize -j "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --preset linux-sanitize -j "$(nproc)"
