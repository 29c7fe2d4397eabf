#!/usr/bin/env bash
# Sets up the machine, builds tavin and runs it on the bundled sample.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc)" --target tavin
sample=tests/fixtures/twoPictures.cgm
echo "== tavin dump $sample"
build/linux/tools/tavin dump "$sample"
