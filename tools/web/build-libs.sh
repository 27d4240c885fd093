#!/usr/bin/env bash
# Builds the C and C++ libraries of the WebAssembly build from Debian's own
# source packages, with Debian's emscripten, into a private sysroot:
#
#   tools/web/build-libs.sh [--full-checks] [OUT]     (OUT: build-web/libs)
#
# OUT/src holds the downloaded source packages (kept and reused), OUT/work
# the unpacked trees and build folders, OUT/logs a log per library, and
# OUT/sysroot the result (include/, lib/, lib/pkgconfig/), all static:
# SDL2, FreeType, HarfBuzz, FriBidi, SDL2_ttf, SDL2_image, SDL2_mixer and
# zlib (for the links of shared runs; emscripten's own port of it would be
# downloaded from elsewhere).
# Consumers point pkg-config at it alone, so the host's SDL2 never leaks in:
#
#   PKG_CONFIG_LIBDIR=OUT/sysroot/lib/pkgconfig \
#     pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_mixer SDL2_image fribidi zlib
#
# A stamp in OUT (a hash of this script, the files beside it, the source
# package versions and the emscripten version) makes a rerun with nothing
# changed return at once; a build that fails leaves no stamp.
#
# SDL2's configure runs some 170 checks, each a full emcc compile and link
# (about 6 minutes). Their answers for one emscripten version are kept in
# tools/web/libs/sdl2-<version>-emscripten-<version>.cmake and given to
# CMake as a preset; with no preset for the installed emscripten, or with
# --full-checks, every check runs and the answers are written to OUT for
# committing.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)

full_checks=0
if [ "${1:-}" = "--full-checks" ]; then
  full_checks=1
  shift
fi
if [ $# -gt 1 ] || [[ "${1:-}" == -* ]]; then
  echo "usage: $0 [--full-checks] [OUT]" >&2
  exit 2
fi
out=$(realpath -m "${1:-$repo/build-web/libs}")
src=$out/src
work=$out/work
logs=$out/logs
sysroot=$out/sysroot
stamp=$out/stamp

# The Debian source package of each library.
libs=(sdl2 freetype fribidi harfbuzz sdl2_ttf sdl2_image sdl2_mixer zlib)
declare -A package=(
  [sdl2]=libsdl2 [freetype]=freetype [harfbuzz]=harfbuzz [fribidi]=fribidi
  [sdl2_ttf]=libsdl2-ttf [sdl2_image]=libsdl2-image [sdl2_mixer]=libsdl2-mixer [zlib]=zlib
)
declare -A title=(
  [sdl2]=SDL2 [freetype]=FreeType [harfbuzz]=HarfBuzz [fribidi]=FriBidi
  [sdl2_ttf]=SDL2_ttf [sdl2_image]=SDL2_image [sdl2_mixer]=SDL2_mixer [zlib]=zlib [check]="smoke test"
)

# Everything is compiled and linked with these. -pthread on every object:
# wasm-ld refuses to put objects built without atomics into a program with
# shared memory, and the game runs threads. The SDL2 preset's answers were
# found with these: after changing them, run once with --full-checks.
flags=(-O2 -pthread)
jobs=$(nproc)

# Debian's node does not search its own module folder for scripts outside
# it; without this, emcc's -O2 JS optimizer cannot load acorn, and every
# CMake or autoconf link check fails quietly.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Node 20 has a global fetch, which emscripten 3.1.6's output then takes
# for a browser's and uses to load its .wasm, and fails. Anything run here
# (a CMake try_run, the smoke test) runs with this.
node=(node --no-experimental-fetch)
# Only our sysroot's .pc files, never the host's (CMake's pkg-config
# lookups read these too).
export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig
export PKG_CONFIG_PATH=

need() {
  command -v "$1" >/dev/null || { echo "$1 is missing: run tools/install-deps.sh --web" >&2; exit 1; }
}
for tool in emcc em++ emcmake emconfigure emmake cmake make node pkg-config apt-get dpkg-source; do need "$tool"; done

# Ninja when there is one: it starts the many small compiles faster.
generator="Unix Makefiles"
if command -v ninja >/dev/null; then generator=Ninja; fi

emscripten_version=$(emcc --version | sed -n '1s/.*) \([0-9][0-9.]*\).*/\1/p')

# --- versions and the stamp ------------------------------------------------

# The versions `apt-get source` would fetch now, from the .dsc file names.
declare -A version
uris=$(cd / && apt-get source --print-uris "${package[@]}" 2>&1) || {
  echo "$uris" >&2
  echo "apt-get source cannot see the source packages: run tools/install-deps.sh --web" >&2
  exit 1
}
for lib in "${libs[@]}"; do
  pkg=${package[$lib]}
  dsc=$(grep -o " ${pkg}_[^ ]*\.dsc " <<<"$uris" | head -1 | tr -d ' ')
  [ -n "$dsc" ] || { echo "no source package $pkg in apt's lists" >&2; exit 1; }
  dsc=${dsc#"${pkg}_"}
  version[$lib]=${dsc%.dsc}
done
# The version as apt-get source takes it, with the epoch the .dsc file's
# name leaves out (zlib's 1:1.2.13.dfsg-1+deb12u1).
declare -A apt_version
for lib in "${libs[@]}"; do
  pkg=${package[$lib]}
  apt_version[$lib]=$(apt-cache showsrc --only-source "$pkg" 2>/dev/null |
    awk -v dsc="${pkg}_${version[$lib]}.dsc" '/^Package:/ { v = "" } /^Version:/ { v = $2 } index($0, " " dsc) { print v; exit }')
  [ -n "${apt_version[$lib]}" ] || apt_version[$lib]=${version[$lib]}
done
# The upstream part: 2.12.1+dfsg-5+deb12u4 is FreeType 2.12.1.
upstream() { local v=${version[$1]%-*}; echo "${v%+dfsg*}"; }

sdl2_checks=$here/libs/sdl2-$(upstream sdl2)-emscripten-$emscripten_version.cmake

key=$( {
  cat "${BASH_SOURCE[0]}"
  cat "$here"/libs/*
  echo "emscripten $emscripten_version"
  for lib in "${libs[@]}"; do echo "${package[$lib]} ${version[$lib]}"; done
} | sha256sum | cut -d' ' -f1)

if [ "$full_checks" = 0 ] && [ -d "$sysroot" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$key" ]; then
  echo "web libraries up to date in $sysroot"
  exit 0
fi

# --- building ----------------------------------------------------------------

# Each CMake library, configured for emscripten and installed into the
# sysroot. The flags go in CMAKE_<LANG>_FLAGS so every try_compile sees them
# too; the Release flags are only -DNDEBUG so CMake's -O3 does not win.
cmake_build() {
  local source=$1 build=$2
  shift 2
  # emcmake's own emulator passes node a flag node 20 no longer has. The
  # find root makes find_package and find_library look in our sysroot
  # besides emscripten's own. Everything links statically: no -fPIC, which
  # would make every global access go through a table.
  emcmake cmake -S "$source" -B "$build" -G "$generator" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="${flags[*]}" -DCMAKE_CXX_FLAGS="${flags[*]}" \
    -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DBUILD_SHARED_LIBS=OFF \
    "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

# Unpacks a source package (applying Debian's patches) into OUT/work/LIB/src.
unpack() {
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1"
  dpkg-source -x "$src/${package[$1]}_${version[$1]}.dsc" "$work/$1/src"
}

# A .pc file for the SDL2_* libraries, whose CMake builds write one only
# when built shared.
write_pc() {
  local name=$1 lib=$2 description=$3 link=$4
  cat >"$sysroot/lib/pkgconfig/$name.pc" <<EOF
prefix=$sysroot
exec_prefix=\${prefix}
libdir=\${exec_prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $description
Version: $(upstream "$lib")
Requires: sdl2
Libs: -L\${libdir} $link
Cflags: -I\${includedir}/SDL2
EOF
}

build_sdl2() {
  unpack sdl2
  local preset=()
  if [ "$full_checks" = 0 ] && [ -f "$sdl2_checks" ]; then
    preset=(-C "$sdl2_checks")
    echo "checks answered by $sdl2_checks"
  fi
  # SDL_PTHREADS is off by default on emscripten; the game's threads need
  # it. No test programs, and only the static library.
  cmake_build "$work/sdl2/src" "$work/sdl2/build" "${preset[@]}" \
    -DSDL_PTHREADS=ON -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  if [ ${#preset[@]} = 0 ]; then record_sdl2_checks; fi
  # sdl2.pc also lists the sysroot's include folder itself; as a -I it
  # would come before libc++'s own headers, whose #include_next of the C
  # headers then finds the wrong ones.
  sed -i -E '/^Cflags:/s#-I\$\{includedir\}( |$)##' "$sysroot/lib/pkgconfig/sdl2.pc"
}

# Writes the answers of SDL2's configure checks as a CMake preset.
record_sdl2_checks() {
  local file
  file=$out/$(basename "$sdl2_checks")
  {
    echo "# The answers of SDL2 $(upstream sdl2)'s configure checks under emscripten $emscripten_version,"
    echo "# with \"${flags[*]}\", recorded by tools/web/build-libs.sh --full-checks."
    echo "# Given to CMake with -C, they spare a compile and link per check."
    grep -E '^(HAVE_[A-Z0-9_]+|STDC_HEADERS|LIBC_IS_GLIBC):INTERNAL=' "$work/sdl2/build/CMakeCache.txt" |
      sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$file"
  echo "checks recorded in $file"
}

build_freetype() {
  unpack freetype
  # No optional dependencies but zlib: the game's fonts are plain TrueType
  # and OpenType files. Its gzip support takes the zlib built here, which
  # the game links anyway, rather than a copy of its own whose symbols
  # would clash with it.
  cmake_build "$work/freetype/src" "$work/freetype/build" \
    -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  unpack harfbuzz
  # FreeType only; the subset library and the tools are not used.
  cmake_build "$work/harfbuzz/src" "$work/harfbuzz/build" \
    -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF
}

build_fribidi() {
  unpack fribidi
  cd "$work/fribidi/src"
  # FriBidi's config.sub predates the emscripten triple; to autoconf this is
  # only a name, and emconfigure supplies the compilers. The build stays in
  # the source tree so make finds the shipped Unicode tables and does not
  # try to regenerate them with host programs. Only the library is built:
  # the command-line tool, docs and tests are not needed.
  emconfigure ./configure --host=wasm32-unknown-linux --prefix="$sysroot" \
    --enable-static --disable-shared --disable-dependency-tracking \
    CFLAGS="${flags[*]}" LDFLAGS="${flags[*]}"
  emmake make -C lib -j "$jobs"
  make -C lib install
  make install-pkgconfigDATA
}

build_sdl2_ttf() {
  unpack sdl2_ttf
  # HarfBuzz from our sysroot rather than the copies the source could vendor.
  cmake_build "$work/sdl2_ttf/src" "$work/sdl2_ttf/build" \
    -DSDL2_DIR="$sysroot/lib/cmake/SDL2" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
  # FreeType's gzip support needs zlib after it.
  write_pc SDL2_ttf sdl2_ttf "ttf library for Simple DirectMedia Layer" \
    "-lSDL2_ttf -lharfbuzz -lfreetype -lz"
}

build_sdl2_image() {
  unpack sdl2_image
  # PNG through stb_image (in the source), saving through miniz (also in
  # the source), and SVG through the library's own reader; nothing else.
  local off=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_build "$work/sdl2_image/src" "$work/sdl2_image/build" \
    -DSDL2_DIR="$sysroot/lib/cmake/SDL2" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON \
    "${off[@]}"
  write_pc SDL2_image sdl2_image "image loading library for Simple DirectMedia Layer" "-lSDL2_image"
}

build_sdl2_mixer() {
  unpack sdl2_mixer
  # The game plays raw PCM only: no decoder, no external music player.
  cmake_build "$work/sdl2_mixer/src" "$work/sdl2_mixer/build" \
    -DSDL2_DIR="$sysroot/lib/cmake/SDL2" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=OFF
  # emcc takes -lSDL2_mixer for a request for its own SDL2_mixer port (and
  # with it its SDL2 port), which it would have to download, so the .pc
  # names the archive by a second name. (A path in Libs would not do:
  # CMake's pkg_check_modules puts it among the link options, before the
  # objects that need it.)
  ln -sf libSDL2_mixer.a "$sysroot/lib/libSDL2_mixer_pcm.a"
  write_pc SDL2_mixer sdl2_mixer "mixer library for Simple DirectMedia Layer" "-lSDL2_mixer_pcm"
}

build_zlib() {
  unpack zlib
  cd "$work/zlib/src"
  # zlib's own configure (which reads its flags from the environment only)
  # builds the static library alone when asked; `install` puts it, its
  # headers and zlib.pc into the sysroot.
  CFLAGS="${flags[*]}" emconfigure ./configure --static --prefix="$sysroot"
  emmake make -j "$jobs" libz.a
  make install
}

# Links tools/web/libs/smoke.cpp against the sysroot exactly as a consumer
# would, and runs it under node on one of the game's SVGs and a Noto font.
build_check() {
  local dir=$work/check svg
  mkdir -p "$dir"
  svg=$(find "$repo/assets/sprites" -name '*.svg' | sort | head -1)
  [ -n "$svg" ] || { echo "no SVG under $repo/assets/sprites"; return 1; }
  # NODERAWFS: the program sees the real file system. No PROXY_TO_PTHREAD:
  # main runs on node's own thread. EXIT_RUNTIME: node exits when main does.
  # shellcheck disable=SC2046  # pkg-config's output is meant to split
  em++ -std=c++20 "${flags[@]}" "$here/libs/smoke.cpp" -o "$dir/smoke.js" \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_mixer SDL2_image fribidi) \
    -sNODERAWFS=1 -sPROXY_TO_PTHREAD=0 -sEXIT_RUNTIME=1
  "${node[@]}" "$dir/smoke.js" /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf "$svg" "$dir/smoke.png"
}

# --- running the steps -------------------------------------------------------

# Each step runs in the background with its output in OUT/logs/LIB.log.
# Job control gives each its own process group, so a failure or an
# interrupt can stop a whole step, compilers and all.
set -m
declare -A pid
started=$(date +%s)
exec 3>&1

run() {
  local lib=$1
  (
    begin=$(date +%s)
    # Not in an `if`: bash ignores set -e inside a condition, and a step
    # must stop at its first failing command.
    set +e
    (set -e; "build_$lib") >"$logs/$lib.log" 2>&1
    status=$?
    set -e
    if [ "$status" = 0 ]; then
      printf '  %-11s %4d s\n' "${title[$lib]}" $(($(date +%s) - begin)) >&3
    else
      printf '  %-11s FAILED after %d s; the end of %s:\n' "${title[$lib]}" $(($(date +%s) - begin)) "$logs/$lib.log" >&3
      tail -n 30 "$logs/$lib.log" | sed 's/^/    /' >&3
      exit 1
    fi
  ) &
  pid[$lib]=$!
}

stop_all() {
  local p
  for p in "${pid[@]}"; do kill -- "-$p" 2>/dev/null || true; done
}
trap 'stop_all; exit 130' INT TERM

finish() {
  local lib
  for lib in "$@"; do
    if ! wait "${pid[$lib]}"; then
      unset "pid[$lib]"
      stop_all
      echo "web libraries: build failed; no stamp written" >&2
      exit 1
    fi
    unset "pid[$lib]"
  done
}

rm -f "$stamp"
rm -rf "$work" "$logs" "$sysroot"
mkdir -p "$src" "$work" "$logs" "$sysroot/lib/pkgconfig"

echo "web libraries into $sysroot:"
for lib in "${libs[@]}"; do echo "  ${package[$lib]} ${version[$lib]}"; done
wanted=()
for lib in "${libs[@]}"; do wanted+=("${package[$lib]}=${apt_version[$lib]}"); done
(cd "$src" && apt-get source --download-only "${wanted[@]}") >"$logs/download.log" 2>&1 || {
  tail -n 20 "$logs/download.log" >&2
  echo "downloading the source packages failed; see $logs/download.log" >&2
  exit 1
}

# FreeType needs zlib, HarfBuzz needs FreeType, SDL2_ttf needs both, and
# the other SDL2_* need SDL2 only.
run sdl2
run zlib
run fribidi
finish zlib
run freetype
finish freetype
run harfbuzz
finish sdl2
run sdl2_image
run sdl2_mixer
finish harfbuzz
run sdl2_ttf
finish fribidi sdl2_image sdl2_mixer sdl2_ttf
run check
finish check

echo "$key" >"$stamp"
printf 'web libraries built in %d s, sysroot %s\n' $(($(date +%s) - started)) "$(du -sh "$sysroot" | cut -f1)"
if [ "$full_checks" = 1 ] || [ ! -f "$sdl2_checks" ]; then
  echo "SDL2's check answers are in $out/$(basename "$sdl2_checks"); copy it to tools/web/libs/ to skip them next time"
fi
