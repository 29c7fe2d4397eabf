#!/usr/bin/env bash
# Formats every C++ source of the tree with the project's .clang-format, or
# with --check says which files differ from it and fails.
#
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; exit status 1 when a file is not formatted
set -euo pipefail
cd "$(dirname "$0")/.."
mode=apply
if [ "${1:-}" = "--check" ]; then mode=check; fi
if ! command -v clang-format > /dev/null; then
  echo "format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$mode" = apply ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" > /dev/null 2>&1; then unformatted+=("$f"); fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'format: not formatted: %s\n' "${unformatted[@]}"
  echo "format: ${#unformatted[@]} files; run scripts/format.sh" >&2
  exit 1
fi
echo "format: ${#files[@]} files formatted as .clang-format says"
