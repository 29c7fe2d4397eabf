#!/usr/bin/env bash
# Builds the tests with the thread sanitizer (the linux-tsan preset) and
# runs those that read on several threads at once; any report of the
# sanitizer fails the test that made it. Such tests say so in their name
# (Thread or concurrent; tavin render drawing pictures on several threads
# is tavinRenderThreads). The rest of the suite runs on one thread, where
# the sanitizer has nothing to find; scripts/test.sh and scripts/sanitize.sh
# run it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset linux-tsan
cmake --build --preset linux-tsan -j "$(nproc)" --target pctavin_tests
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/tests/tsan.supp}
# The sanitizer's shadow memory wants a fixed address layout; kernels that
# randomise more address bits than it knows make it stop at start-up.
run=()
if command -v setarch > /dev/null && setarch "$(uname -m)" -R true 2> /dev/null; then
    run=(setarch "$(uname -m)" -R)
fi
"${run[@]}" ctest --preset linux-tsan -j "$(nproc)" -R 'Thread|concurrent'
