#!/usr/bin/env bash
# The long fuzz runs: every target (or the ones named) at once, each until
# it has made RUNS executions or run SECONDS, whichever comes first. Logs go
# to build/fuzz/long/TARGET.log; corpus and findings are those of
# scripts/fuzz.sh.
#
#   scripts/fuzz-long.sh [RUNS [SECONDS [TARGET...]]]
#
# Defaults: 10000000 executions, 3600 s, every target. Each target gets
# FUZZ_JOBS processes (default 1) in libFuzzer's fork mode, whose figures are
# summed over its jobs; a job that crashes, hangs or runs out of memory
# leaves its input in the findings and is started again, so one finding
# does not end the run. Every process runs under `nice -n 19`: the machine
# stays usable for builds and timed tests.
#
# FUZZ_PRESET=fuzz-fast runs the build without the address sanitizer
# (libFuzzer and the undefined-behaviour sanitizer only, same limits but
# -malloc_limit_mb, which needs the sanitizer's allocator: the 512 MB of
# the whole process still hold), several times the executions a second.
# Memory errors are then caught by replaying what the run kept through the
# address-sanitizer build afterwards: scripts/fuzz-replay.sh.
#
# The status is non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
seconds=${2:-3600}
shift $(($# < 2 ? $# : 2))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
preset=${FUZZ_PRESET:-fuzz}
jobs=${FUZZ_JOBS:-1}

# FUZZ_PREPARED=1: built and seeded already (by a run of other targets with
# other figures started just before; the seeds must not change under it)
if [ -z "${FUZZ_PREPARED:-}" ]; then
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j 4 >/dev/null
  bash scripts/fuzz-seeds.sh >/dev/null
fi
mkdir -p build/fuzz/long
pids=()
for target in "${targets[@]}"; do
  # built and seeded once above, not again under the other runs
  FUZZ_PREPARED=1 FUZZ_PRESET="$preset" nice -n 19 bash scripts/fuzz.sh "$target" "$seconds" \
    -runs="$runs" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    >"build/fuzz/long/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for k in "${!pids[@]}"; do
  wait "${pids[$k]}" || true
  log=build/fuzz/long/${targets[$k]}.log
  if [ -n "$(ls -A "build/fuzz/findings/${targets[$k]}" 2>/dev/null)" ]; then
    echo "== ${targets[$k]}: FOUND something, see build/fuzz/findings/${targets[$k]}/ and $log" >&2
    status=1
  else
    echo "== ${targets[$k]}: done"
  fi
  grep -E '^#[0-9]+' "$log" | tail -1 || true
done
exit $status
