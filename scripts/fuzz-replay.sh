#!/usr/bin/env bash
# Runs what the fuzz runs kept (every corpus file and every finding) through
# the build with the address sanitizer, once each: the long runs of
# scripts/fuzz-long.sh may use the build without it (FUZZ_PRESET=fuzz-fast),
# and this is where their inputs still meet the memory checks.
#
#   scripts/fuzz-replay.sh [TARGET...]
#
# Every target by default, FUZZ_REPLAY_JOBS (default 4) at once, each under
# `nice -n 19`, with the limits of scripts/fuzz.sh. The corpus is loaded
# whole (`-runs=0`), which prints its coverage (cov, ft) as a plain run
# counts it: the figures to compare. When that fails, its files go again in
# batches, a failing batch file by file; the findings go file by file. Each
# file that fails alone is copied to build/fuzz/replay/TARGET/ with its log
# beside it. The status is non-zero when any file failed.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 4 >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1:fast_unwind_on_malloc=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0}
options=(-rss_limit_mb=512 -malloc_limit_mb=256 -timeout=10)

# Each file alone; one that fails is kept in $out with its log.
replayFiles() {
  local binary=$1 out=$2 list=$3 failed=0 file
  while IFS= read -r file; do
    if ! nice -n 19 "$binary" "${options[@]}" "$file" >"$out/$(basename "$file").log" 2>&1; then
      cp "$file" "$out/"
      failed=$((failed + 1))
    else
      rm -f "$out/$(basename "$file").log"
    fi
  done <"$list"
  echo $failed
}

replayTarget() {
  local target=$1 binary=build/fuzz/fuzz/fuzz_$1 out=build/fuzz/replay/$1
  rm -rf "$out"
  mkdir -p "$out"
  # what libFuzzer writes of its own (a slow unit, a crash) goes there too
  local options=("${options[@]}" -artifact_prefix="$out/")
  local corpus=build/fuzz/corpus/$target failed=0 batch
  mkdir -p "$corpus"
  # The corpus as libFuzzer loads it: one process, and the coverage it
  # reaches (cov, ft) in figures comparable from run to run. Only when that
  # fails are its files run in batches, and a failing batch file by file.
  if ! nice -n 19 "$binary" "${options[@]}" -runs=0 "$corpus" >"$out/corpus.log" 2>&1; then
    find "$corpus" -type f | sort >"$out/files"
    split -l 200 "$out/files" "$out/batch."
    for batch in "$out"/batch.*; do
      if ! xargs -a "$batch" -d '\n' nice -n 19 "$binary" "${options[@]}" >"$batch.log" 2>&1; then
        failed=$((failed + $(replayFiles "$binary" "$out" "$batch")))
      fi
      rm -f "$batch" "$batch.log"
    done
  fi
  { find "build/fuzz/findings/$target" -type f 2>/dev/null || true; } | sort >"$out/findings"
  failed=$((failed + $(replayFiles "$binary" "$out" "$out/findings")))
  local figures
  figures=$(grep -E '^#[0-9]+.*INITED' "$out/corpus.log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' || true)
  if [ "$failed" -gt 0 ]; then
    echo "== $target: ${figures:-corpus did not load}; $failed FAILED, see $out/"
    return 1
  fi
  echo "== $target: $figures; $(wc -l <"$out/findings") findings, every file runs clean"
}

pids=()
status=0
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "${FUZZ_REPLAY_JOBS:-4}" ]; do wait -n || status=1; done
  replayTarget "$target" &
  pids+=($!)
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || status=1; done
exit $status
