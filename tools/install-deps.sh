#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and benchmarks need.
# Idempotent: only what is missing is installed; sudo is used when not root.
# With --fuzz, also what the fuzz targets are built with.
# With --lint, also clang-format and clang-tidy (tools/check_format.sh, tools/check_tidy.sh).
# With --web, also what the browser build needs: emscripten, the tools the
# libraries' own builds run, Chromium for the browser test, and the source
# packages of the libraries (tools/web/build-libs.sh fetches those).
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libfribidi-dev zlib1g-dev
  fonts-noto-core fonts-noto-cjk
  googletest libgtest-dev libbenchmark-dev lintian
)
web=0
# The fuzz targets (make fuzz, and CI) need clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi
if [ "${1:-}" = "--lint" ]; then
  packages+=(clang-format clang-tidy)
fi
if [ "${1:-}" = "--web" ]; then
  web=1
  packages+=(emscripten nodejs dpkg-dev autoconf automake libtool python3 python3-fonttools
             chromium gzip ninja-build)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# Says what is missing and how to install it, for a user who cannot install.
cannot_install() {
  echo "tools/install-deps.sh: these Debian packages are missing: $*" >&2
  echo "Install them as root (once), then run make again:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends $*" >&2
  exit 1
}
# Sudo is asked for only when something must be installed, and only where it can answer.
can_sudo() {
  [ -z "$sudo" ] && return 0
  command -v sudo >/dev/null 2>&1 || return 1
  sudo -n true 2>/dev/null && return 0
  [ -t 0 ] && sudo -v
}

# The libraries' sources come from Debian's source packages: a deb-src entry
# beside each deb entry of the system's own archive.
if [ "$web" = 1 ] && ! grep -rqsE '^(Types: .*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  can_sudo || { echo "tools/install-deps.sh: the browser build needs deb-src entries in apt's sources, added as root" >&2; exit 1; }
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^Types: deb$' "$f" || continue
    echo "Adding source entries beside $f"
    sed 's/^Types: deb$/Types: deb-src/' "$f" | $sudo tee "/etc/apt/sources.list.d/vextrel-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/vextrel-src.list >/dev/null
  fi
  $sudo apt-get update -qq
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

can_sudo || cannot_install "${missing[@]}"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
