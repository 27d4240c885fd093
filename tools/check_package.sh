#!/usr/bin/env bash
# Checks what a player installs: `cmake --install` of a build into a scratch folder puts the
# executable, its assets, the desktop entry and the icon in their places; the installed game starts
# headless and draws with the assets beside it, not the source tree's; and the Debian package that
# `cpack` makes holds the same files and depends on the package of every library the game links.
#
#   tools/check_package.sh BUILD_DIR
set -euo pipefail
# ldconfig lives in /usr/sbin, which is not on a normal user's PATH on Debian.
PATH="$PATH:/usr/sbin:/sbin"

build=${1:?usage: check_package.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

root=$work/root/usr
cmake --install "$build" --prefix "$root" >/dev/null
for f in games/vextrel share/vextrel/assets/sprites/sprites.ini share/vextrel/assets/settings.ini \
         share/applications/vextrel.desktop share/icons/hicolor/scalable/apps/vextrel.svg \
         share/man/man6/vextrel.6.gz share/doc/vextrel/copyright share/doc/vextrel/changelog.gz; do
  [ -f "$root/$f" ] || fail "cmake --install did not put $f in place"
done
desktop=$root/share/applications/vextrel.desktop
for line in '[Desktop Entry]' 'Type=Application' 'Exec=vextrel' 'Icon=vextrel' 'Terminal=false'; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks the line $line"
done

# The installed game runs headless and draws its menu without a word in the log.
run() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/games/vextrel" --headless --seed 1 --frames 3 \
    --data-dir "$work/data" --screenshot "2:$work/menu.png" 2>"$work/log"
}
run || fail "the installed game did not start: $(cat "$work/log")"
[ -s "$work/menu.png" ] || fail "the installed game drew no screenshot"
[ ! -s "$work/log" ] || fail "the installed game complained: $(cat "$work/log")"
# Without one of its installed pictures it says where it looked: beside itself.
rm "$root/share/vextrel/assets/sprites/menu/menu_backdrop.svg"
run || true
grep -qF "$root/games/../share/vextrel/assets/sprites/menu/menu_backdrop.svg" "$work/log" ||
  fail "the installed game did not look for its assets beside itself: $(cat "$work/log")"

# The Debian package.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null ||
  fail "cpack could not make the package"
debs=("$work"/package/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no .deb"
contents=$(dpkg-deb -c "$deb")
for f in ./usr/games/vextrel ./usr/share/vextrel/assets/sprites/sprites.ini ./usr/share/applications/vextrel.desktop \
         ./usr/share/icons/hicolor/scalable/apps/vextrel.svg ./usr/share/man/man6/vextrel.6.gz \
         ./usr/share/doc/vextrel/copyright ./usr/share/doc/vextrel/changelog.gz; do
  grep -qF " $f" <<<"$contents" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")  # one package name a line, no versions
# Every library the game links directly comes from a package the .deb depends on.
for lib in $(objdump -p "$root/games/vextrel" | awk '/NEEDED/ { print $2 }'); do
  case $lib in lib*san.so*) continue ;; esac  # a sanitizer build's runtimes ship with no package
  # (awk reads to the end: a reader that stopped early would break the pipe under pipefail)
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found { print $NF; found = 1 }')
  [ -n "$path" ] || fail "cannot find $lib on this machine"
  package=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || true)
  package=${package%%:*}
  [ -n "$package" ] || fail "no Debian package holds $path"
  grep -qxF "$package" <<<"$names" || fail "the package does not depend on $package (for $lib): $depends"
done
# Debian's own checker finds no error in the package.
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
  if grep -q '^E: ' "$work/lintian"; then fail "lintian: $(grep '^E: ' "$work/lintian")"; fi
else
  fail "lintian is not installed (tools/install-deps.sh installs it)"
fi
echo "check_package: installed tree, installed run and $(basename "$deb") are in order"
