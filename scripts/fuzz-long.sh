#!/usr/bin/env bash
# The long fuzz runs: every target (or the ones named) at once, each in
# its own process, until it has made RUNS executions or run SECONDS,
# whichever comes first. Logs go to build/fuzz/long/TARGET.log; corpus and
# findings are those of scripts/fuzz.sh.
#
#   scripts/fuzz-long.sh [RUNS [SECONDS [TARGET...]]]
#
# Defaults: 10000000 executions, 3600 s, every target. Each process uses
# one core. The status is non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
seconds=${2:-3600}
shift $(($# < 2 ? $# : 2))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
bash scripts/fuzz-seeds.sh >/dev/null
mkdir -p build/fuzz/long
pids=()
for target in "${targets[@]}"; do
  # built and seeded once above, not again under the other runs
  FUZZ_PREPARED=1 bash scripts/fuzz.sh "$target" "$seconds" -runs="$runs" \
    >"build/fuzz/long/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for k in "${!pids[@]}"; do
  if wait "${pids[$k]}"; then
    echo "== ${targets[$k]}: done"
  else
    echo "== ${targets[$k]}: FOUND something, see build/fuzz/long/${targets[$k]}.log" >&2
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "build/fuzz/long/${targets[$k]}.log" | tail -2 || true
done
exit $status
