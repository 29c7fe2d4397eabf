#!/usr/bin/env bash
# Runs one fuzz target for a given time.
#
#   scripts/fuzz.sh TARGET SECONDS [extra libFuzzer options...]
#
# TARGET is one of the sources in fuzz/: openFile displayFile clearText
# pictureIndex convertClearText structuredData applicationStructures
# pictureBody tileDecoding. The targets are built with the
# `fuzz` preset (clang, address and undefined-behaviour sanitizers) into
# build/fuzz/. Seeds are collected afresh into build/fuzz/seeds/; what the
# fuzzer learns stays in build/fuzz/corpus/TARGET/ for the next run, and an
# input that crashes, hangs or takes too much memory is written to
# build/fuzz/findings/TARGET/. Limits: 10 s per input, no allocation of
# 256 MB, 512 MB for the whole process (see below).
# The run ends with libFuzzer's summary (executions, cov, ft); the status is
# non-zero when it found something.
#
# FUZZ_MAX_LEN (default 4096) bounds the size of the inputs tried.
# FUZZ_PRESET (default fuzz) names the build the target comes from:
# `fuzz-fast` is the one without the address sanitizer (see
# scripts/fuzz-long.sh); corpus, seeds and findings are shared.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
target=$1
seconds=$2
preset=${FUZZ_PRESET:-fuzz}
shift 2
if [ ! -f "fuzz/$target.cpp" ]; then
  echo "fuzz.sh: no target $target (have: $(cd fuzz && ls *.cpp | sed 's/\.cpp$//' | tr '\n' ' '))" >&2
  exit 2
fi

# FUZZ_PREPARED=1: the targets are built and the seeds collected already
# (by scripts/fuzz-long.sh, which runs several targets at once).
if [ -z "${FUZZ_PREPARED:-}" ]; then
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target "fuzz_$target" >/dev/null
  bash scripts/fuzz-seeds.sh >/dev/null
fi

corpus=build/fuzz/corpus/$target
findings=build/fuzz/findings/$target
mkdir -p "$corpus" "$findings"
# An allocation of 256 MB or more is a finding at once. The whole process
# may use 512 MB: libFuzzer checks its peak, which under the address
# sanitizer carries the shadow memory, the allocator's caches and Cairo's
# font caches on top of the library's own; the library's own peak is
# measured without sanitizers by scripts/fuzz-scaling.py.
options=(-max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=256 -timeout=10
         -max_len="${FUZZ_MAX_LEN:-4096}" -print_final_stats=1
         -artifact_prefix="$findings/")
case "$target" in
  clearText | convertClearText) options+=(-dict=build/fuzz/clearText.dict) ;;
  structuredData) ;;
  *) options+=(-dict=build/fuzz/binary.dict) ;;
esac
# The address sanitizer keeps freed memory in a quarantine of 256 MB by
# default, which would count against the memory limit; a small one still
# catches uses after free.
# Leaks are traced through the libraries' own frames (they have no frame
# pointers), so that a suppression can name the call they come from.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1:fast_unwind_on_malloc=0}
# fontconfig keeps what it parses of its configuration for the life of the
# process (see tests/lsan.supp): not a leak of ours
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0}
# a target may have seeds of its own beside the shared ones
seeds=(build/fuzz/seeds)
[ -d "build/fuzz/seeds-$target" ] && seeds+=("build/fuzz/seeds-$target")
exec "build/$preset/fuzz/fuzz_$target" "${options[@]}" "$@" "$corpus" "${seeds[@]}"
