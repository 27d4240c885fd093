#!/usr/bin/env bash
# Fails when a C++ line a change touches is not laid out as .clang-format
# says. Only changed lines are held to it, so that the tree is formatted
# as it is worked on and no one's branch is reformatted under them.
#   tools/check_format.sh [BASE]   lines changed since BASE, committed or not
#                                  (default: tools/change_base.sh)
#   tools/check_format.sh --all    every file (what CI runs: the tree is formatted)
# Prints the layout it wants as a diff; `git clang-format BASE` applies it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--all" ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror
  echo "check_format: every file is formatted"
  exit
fi
base=$(bash tools/change_base.sh "${1:-}")
out=$(git clang-format --binary clang-format --diff --extensions cpp,h "$base" -- src tests bench tools)
case "$out" in
  "" | *"no modified files to format"* | *"did not modify any files"*)
    echo "check_format: the lines changed since ${base:0:12} are formatted" ;;
  *)
    echo "$out"
    echo "check_format: the lines above, changed since ${base:0:12}, are not formatted; git add, then git clang-format $base fixes them" >&2
    exit 1 ;;
esac
