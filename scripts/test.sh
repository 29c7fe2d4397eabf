#!/usr/bin/env bash
# Sets up the machine, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# A compiler warning fails the build, here and in the Windows build below.
cmake --preset linux -DPCTAVIN_WERROR=ON
cmake --build --preset linux -j "$(nproc)"
ctest --preset linux -j "$(nproc)"
# The Windows build, its tests under Wine.
cmake --preset windows -DPCTAVIN_WERROR=ON
cmake --build --preset windows -j "$(nproc)"
ctest --preset windows -j "$(nproc)"
