#!/usr/bin/env bash
# install_test.sh BUILD PREFIX WINDOW: installs BUILD under PREFIX as `cmake --install` does for
# a user, checks every file a desktop looks for, and runs the installed programs from a folder
# unrelated to the build, without --data. WINDOW is 1 when the windowed game was built.
set -euo pipefail
build=$1 prefix=$2 window=$3
id=org.kelmoria.Kelmoria
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
prefix=$(cd "$prefix" && pwd -P)

files=(bin/kelmoria-cli bin/zendor-play share/kelmoria/Data/core.dat
       share/applications/$id.desktop share/metainfo/$id.metainfo.xml
       share/man/man1/kelmoria-cli.1 share/man/man1/zendor-play.1)
[ "$window" = 1 ] && files+=(bin/kelmoria share/man/man6/kelmoria.6)
for size in 48 64 128 256; do files+=(share/icons/hicolor/${size}x${size}/apps/$id.png); done
for f in "${files[@]}"; do [ -s "$prefix/$f" ] || fail "$f is not installed"; done

# Each icon is a PNG of its folder's size (the IHDR width and height, big-endian).
for size in 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(od -An -c -j1 -N3 "$png" | tr -d ' ')" = PNG ] || fail "$png is not a PNG"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  [ $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4)) = "$size" ] && [ $(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) = "$size" ] \
    || fail "$png is not ${size}x${size}"
done

# The desktop entry starts the installed game and names the installed icon; the metadata
# names the entry.
desktop=$prefix/share/applications/$id.desktop
grep -qx "Exec=kelmoria" "$desktop" || fail "the desktop entry does not start kelmoria"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metadata does not name the desktop entry"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
    || { appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml"; fail "metainfo"; }
fi
if command -v groff >/dev/null; then
  for page in "$prefix"/share/man/man*/*; do
    out=$(groff -t -man -ww -z -K utf8 "$page" 2>&1) && [ -z "$out" ] || fail "$page: $out"
  done
fi

# The installed programs find their data without --data, from anywhere.
cd /
help=$("$prefix/bin/kelmoria-cli" --help)
grep -qxF "In use: $prefix/share/kelmoria" <<<"$help" || fail "kelmoria-cli does not find $prefix/share/kelmoria: $help"
out=$("$prefix/bin/kelmoria-cli" play --campaign 0 --weeks 1 --quiet) || fail "play failed: $out"
grep -q "^state checksum " <<<"$out" || fail "play printed no checksum: $out"
"$prefix/bin/zendor-play" --help 2>/dev/null || fail "the installed zendor-play does not run"
if [ "$window" = 1 ]; then
  help=$("$prefix/bin/kelmoria" --help) || fail "the installed kelmoria does not run"
  grep -qxF "In use: $prefix/share/kelmoria" <<<"$help" || fail "kelmoria does not find $prefix/share/kelmoria: $help"
fi
echo "installed under $prefix: ${#files[@]} files checked; kelmoria-cli found its data and played a week"
