#!/usr/bin/env bash
# Puts the browser game together in one folder that any static host can serve:
#   make_site.sh BUILD_DIR SITE_DIR PAGE_DIR PACKAGING_DIR
# The game's files from the build, the page's files, the icon, the files'
# sizes (files.json, for the progress bar), a build id and each file's
# SHA-256 (in the service worker, whose cache follows them) and a gzipped
# copy of each file worth compressing, which the server sends to browsers
# that take gzip.
set -euo pipefail
build="$1" site="$2" page="$3" packaging="$4"

rm -rf "$site.new"
mkdir -p "$site.new"
for f in vextrel.js vextrel.wasm vextrel.worker.js vextrel.data; do
  cp "$build/$f" "$site.new/$f"
done
cp -r "$page"/. "$site.new/"
# The icon at the sizes the manifest and the home screens take.
/usr/bin/python3 "$(dirname "$0")/make_icons.py" --out "$site.new" --svg "$packaging/vextrel.svg"

{
  printf '{'
  sep=''
  for f in vextrel.js vextrel.wasm vextrel.worker.js vextrel.data; do
    printf '%s"%s": %s' "$sep" "$f" "$(stat -c %s "$site.new/$f")"
    sep=', '
  done
  printf '}\n'
} >"$site.new/files.json"

# Each file's SHA-256 goes into the service worker: a file it fetches later
# for its own build is kept only if it is that build's.
hashes=$(cd "$site.new" && for f in *; do
  [ "$f" = service-worker.js ] && continue
  printf '"%s": "%s", ' "$f" "$(sha256sum "$f" | cut -c1-64)"
done)
sed -i "s|/\*@BUILD_FILES@\*/|${hashes%, }|" "$site.new/service-worker.js"
# The id changes with anything the game is made of; the service worker
# carries it, so a new build is a new worker with a cache of its own.
id=$(cat "$site.new"/* 2>/dev/null | sha256sum | cut -c1-16)
sed -i "s/@BUILD_ID@/$id/" "$site.new/service-worker.js"

for f in "$site.new"/*; do
  case "$f" in
    *.js | *.wasm | *.data | *.html | *.css | *.svg | *.json | *.webmanifest) gzip -9 -k -n "$f" ;;
  esac
done

rm -rf "$site"
mv "$site.new" "$site"
echo "site: $site ($(du -sh "$site" | cut -f1); gzipped game $(cat "$site"/vextrel.*.gz | wc -c) bytes)"
