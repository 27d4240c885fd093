#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the C++ files a change touches, with
# the compile commands of a build folder: a changed header brings in the
# source of the same name. Any finding fails.
#   tools/check_tidy.sh [BUILD [BASE]]   files changed since BASE (default: tools/change_base.sh)
#   tools/check_tidy.sh BUILD --all      every file the build compiles (about 40 s on 15 cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "check_tidy: no $db; build first (make build)" >&2; exit 2; }
# The files the build compiles, relative to here.
mapfile -t known < <(/usr/bin/python3 -c '
import json, os, sys
for e in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(e["directory"], e["file"])))' "$db" | sort -u)
if [ "${2:-}" = "--all" ]; then
  files=("${known[@]}")
else
  base=$(bash tools/change_base.sh "${2:-}")
  mapfile -t changed < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
                           git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } |
                         sed 's/\.h$/.cpp/' | sort -u)
  mapfile -t files < <(comm -12 <(printf '%s\n' "${changed[@]}") <(printf '%s\n' "${known[@]}"))
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check_tidy: no changed file to check"
  exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1; then
  echo "check_tidy: ${#files[@]} files clean"
else
  grep -v "^[0-9]* warnings\? generated\.\|^Suppressed \|^Use -header-filter\|^Error while processing" "$log" >&2
  echo "check_tidy: findings above, in ${#files[@]} files checked" >&2
  exit 1
fi
