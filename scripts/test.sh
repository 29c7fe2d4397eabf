#!/usr/bin/env bash
# Sets up the machine, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# A compiler warning fails the build, here and in the Windows build below.
cmake --preset linux -DPCTAVIN_WERROR=ON
cmake --build --preset linux -j "$(nproc)"
ctest --preset linux -j "$(nproc)"
# The Windows build, its tests under Wine. Now and then a Wine process fails
# to start at all, or waits on a desktop that is going away, on a loaded
# machine (seen here: a test of 3 s failing after 0.02 s, or hanging until
# its timeout); such a test is run once more before it counts as failed.
cmake --preset windows -DPCTAVIN_WERROR=ON
cmake --build --preset windows -j "$(nproc)"
ctest --preset windows -j "$(nproc)" --repeat until-pass:2
