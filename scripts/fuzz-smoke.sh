#!/usr/bin/env bash
# A short run of every fuzz target, one after the other: SECONDS each
# (default 45). Fails when any target finds a crash, a hang or an input
# that takes too much memory; the input is in build/fuzz/findings/.
#
#   scripts/fuzz-smoke.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 4
status=0
for source in fuzz/*.cpp; do
  target=$(basename "$source" .cpp)
  echo "== fuzz $target, $seconds s"
  log=build/fuzz/$target.log
  if bash scripts/fuzz.sh "$target" "$seconds" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -2 || true
  else
    echo "fuzz-smoke: $target failed; the end of its log:" >&2
    tail -40 "$log" >&2
    status=1
  fi
done
exit $status
