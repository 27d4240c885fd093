#!/usr/bin/env bash
# Prints the revision a change is measured from, for the checks that look
# only at what a change touches (tools/check_format.sh, tools/check_tidy.sh):
# the one given, else where HEAD left main, else (on main itself) HEAD's
# first parent, so that CI on main checks the branch merged last.
set -euo pipefail
if [ -n "${1:-}" ]; then
  git rev-parse --verify "$1^{commit}"
  exit
fi
head=$(git rev-parse HEAD)
for main in main origin/main; do
  if base=$(git merge-base HEAD "$main" 2>/dev/null) && [ "$base" != "$head" ]; then
    echo "$base"
    exit
  fi
done
if git rev-parse --verify -q HEAD^; then exit; fi
# No parent to compare with (a clone without history, or the first commit):
# only what is not committed counts.
echo "change_base: HEAD has no parent here; checking the uncommitted changes only" >&2
echo "$head"
