#!/usr/bin/env bash
# Compiles every header of src/ and tests/ on its own, twice in a row, so
# that each includes what it uses and keeps its include guard: a header that
# builds only after another one fails here instead of in its next user.
#   tools/check_headers.sh [CXX]      (default: c++)
# Prints each header that does not compile with the compiler's messages;
# exits 1 if there is any.
set -uo pipefail
cd "$(dirname "$0")/.."
cxx="${1:-c++}"
flags="-std=c++20 -fsyntax-only -Wall -Wextra -Werror -Isrc -Itests $(pkg-config --cflags sdl2 SDL2_ttf SDL2_mixer SDL2_image fribidi)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export cxx flags out
git ls-files -z 'src/*.h' 'tests/*.h' | xargs -0 -P "$(nproc)" -I{} bash -c '
  h="$1"
  log="$out/$(echo "$h" | tr / _).log"
  printf "#include \"%s\"\n#include \"%s\"\n" "${h#*/}" "${h#*/}" | $cxx $flags -x c++ - >"$log" 2>&1 || {
    echo "$h does not compile on its own:"
    cat "$log"
  }
' _ {} >"$out/all.txt"
count=$(git ls-files 'src/*.h' 'tests/*.h' | wc -l)
if [ -s "$out/all.txt" ]; then
  cat "$out/all.txt"
  exit 1
fi
echo "check_headers: $count headers compile on their own"
