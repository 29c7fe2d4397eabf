#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every .cpp of the given
# folders, and over our headers under them, through the linux preset's
# compilation database. Fails when there is any finding.
#
#   scripts/tidy.sh [-j N] [FOLDER...]      default: lib render tools tests bench
#
# Folders are relative to the top of the tree (lib/display, render, tests...);
# headers are checked only under the folders named, so a folder can be made
# clean while the ones it includes are not yet. win/ is built by mingw and is
# not in that database.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

jobs=$(nproc)
if [ "${1:-}" = "-j" ]; then
    jobs=${2:?"-j needs a number"}
    shift 2
fi
folders=()
for f in "$@"; do
    f=${f#./}
    folders+=("${f%/}")
done
[ ${#folders[@]} -gt 0 ] || folders=(lib render tools tests bench)

clang_tidy=${CLANG_TIDY:-clang-tidy}
# RUN_CLANG_TIDY= (empty) runs clang-tidy through xargs instead.
runner=${RUN_CLANG_TIDY-run-clang-tidy}
command -v "$clang_tidy" >/dev/null || { echo "tidy: $clang_tidy not found (apt-get install clang-tidy)" >&2; exit 2; }

# Configuring again keeps the database in step with the globbed sources, so a
# new file is never skipped silently.
cmake --preset linux >/dev/null
db=build/linux/compile_commands.json

alternatives=""
for f in "${folders[@]}"; do
    [ -d "$f" ] || { echo "tidy: no folder $f" >&2; exit 2; }
    alternatives+="${alternatives:+|}$(printf '%s' "$f" | sed 's/[.[\*^$+?(){}|]/\\&/g')"
done
under="^$root/($alternatives)/"

mapfile -t files < <(sed -n 's/^ *"file": "\(.*\.cpp\)",\{0,1\}$/\1/p' "$db" | grep -E "$under" | sort -u)
for f in "${folders[@]}"; do
    printf '%s\n' "${files[@]}" | grep -q "^$root/$f/" || { echo "tidy: no file of $f is in $db" >&2; exit 2; }
done

mkdir -p build/tidy
log=build/tidy/tidy.log
echo "tidy: ${#files[@]} files under ${folders[*]}, $jobs at a time"
start=$SECONDS
status=0
: >"$log"
if [ -n "$runner" ] && command -v "$runner" >/dev/null; then
    "$runner" -quiet -clang-tidy-binary "$(command -v "$clang_tidy")" -p build/linux -j "$jobs" \
        -header-filter="$under" "$under" >"$log" 2>&1 || status=$?
else
    # Each file's output is appended in one piece, so parallel runs do not
    # interleave their lines. (The single quotes are for the inner shell.)
    # shellcheck disable=SC2016
    printf '%s\n' "${files[@]}" |
        xargs -P "$jobs" -n 1 sh -c 'out=$("$@" 2>&1); s=$?; printf "%s\n" "$out" >>"$0"; exit $s' \
            "$log" "$clang_tidy" --quiet -p build/linux --header-filter="$under" --warnings-as-errors='*' ||
        status=$?
fi

# run-clang-tidy colours its output whatever it is written to, and
# --warnings-as-errors tags every check name.
sed -i -e 's/\x1b\[[0-9;]*m//g' -e 's/,-warnings-as-errors\]$/]/' "$log"
# A header's finding comes once from every file that includes it: each is
# listed once here, with the code around it in the log.
findings=$(grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$log" | sed "s|^$root/||" | sort -u | sort -t: -k1,1 -k2,2n -k3,3n || true)
count=$(printf '%s' "$findings" | grep -c . || true)
if [ "$count" -gt 0 ]; then
    printf '%s\n' "$findings"
    echo "tidy: $count findings in $((SECONDS - start)) s (with the code around them in $log):"
    printf '%s\n' "$findings" | grep -oE '\[[^]]+\]$' | sort | uniq -c | sort -rn
    exit 1
fi
if [ "$status" -ne 0 ]; then
    cat "$log"
    echo "tidy: clang-tidy failed (status $status)" >&2
    exit 1
fi
echo "tidy: no findings in $((SECONDS - start)) s"

