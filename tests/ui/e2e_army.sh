#!/usr/bin/env bash
# End to end under Xvfb: a saved winter campaign opened on the map screen; the corps list and a
# selection, a new corps with a regiment moved in, a regiment transfer, a recruitment and a
# general change, with a screenshot of each window and of its result.
# Usage: e2e_army.sh KELMORIA KELMORIA_CLI DATA_ROOT SCREENSHOT_DIR
# Exit 77 (skipped) without xvfb-run, xdotool or ImageMagick's import.
set -u
prog=$1 cli=$2 data=$3 shots=$4

if [ "${KEL_E2E_INNER:-}" != 1 ]; then
  for t in xvfb-run xdotool import compare; do
    command -v "$t" >/dev/null || { echo "e2e: $t missing, skipped"; exit 77; }
  done
  KEL_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

user=$(mktemp -d)
log=$user/kelmoria.log
trap 'rm -rf "$user"' EXIT
shots=$shots/army
mkdir -p "$shots"
rm -f "$shots"/*.png

fail() {
  echo "e2e: $*"
  echo "--- program output:"; cat "$log"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the program died ($1)"; }
shot() {
  sleep "${2:-1}"
  alive "$1"
  import -window root "$shots/$1.png" || fail "no screenshot $1"
  [ -s "$shots/$1.png" ] || fail "empty screenshot $1"
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
key() { xdotool key --window "$win" "$1"; }

"$cli" new --data "$data" --campaign 2 --seed 100:3 --save "$user/tel.sav" >/dev/null || fail "no save"
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
KELMORIA_IDOMERES=1 "$prog" --windowed --lang hu --data "$data" --user "$user" --load "$user/tel.sav" >"$log" 2>&1 &
pid=$!
win=""
for _ in $(seq 1 300); do
  win=$(xdotool search --name '^Vorlanda$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  alive "start"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
for _ in $(seq 1 600); do
  grep -q "map screen open" "$log" && break
  alive "map"
  sleep 0.1
done
grep -q "map screen open" "$log" || fail "the map screen did not open"
sleep 1
key Return               # the week's report
sleep 0.5
key Return               # the greeting
shot 01-map 1

# Buttons of the map panel and the side menu opened from "Parancs", in the 1024 x 768 layout.
orders() { click 827 477; sleep 0.7; click 660 "$1"; }
click 978 561            # "Hadtestek"
shot 02-corps-list
click 200 175            # the second corps
click 126 641            # "Kiválaszt"
shot 03-corps-selected 0.7
key Escape
shot 04-map-on-the-corps 0.7
orders 477               # "Új hadtest"
shot 05-new-corps
key Return               # the first free general
shot 06-new-corps-general 0.7
key Return               # the first regiment moves in
shot 07-new-corps-regiment 0.7
key Escape
shot 08-map-new-corps 0.7
orders 492               # "Ezred áthelyez"
shot 09-transfer
key Down; key Return     # the first regiment under the heading row
shot 10-transferred 0.7
key Escape
click 903 561            # "Toborzás"
shot 11-recruitment
key Down; key Return     # the second type
shot 12-recruited 0.7
key Escape
orders 537               # "Tábornok"
shot 13-general
key Return               # the first candidate
shot 14-general-changed 0.7
key Escape
shot 15-map-after 0.7
key Escape               # leave: asks first
sleep 0.5
key Return
sleep 1
key Escape               # quit from the menu: the closing picture
sleep 1
key space
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "the program did not end"; fi
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc"
differs() {
  local n
  n=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1)
  [ "${n%%.*}" -gt 200 ] 2>/dev/null || fail "$2 looks like $1 ($n pixels differ)"
}
differs 01-map 02-corps-list
differs 02-corps-list 03-corps-selected
differs 03-corps-selected 04-map-on-the-corps
differs 04-map-on-the-corps 05-new-corps
differs 05-new-corps 06-new-corps-general
differs 06-new-corps-general 07-new-corps-regiment
differs 07-new-corps-regiment 08-map-new-corps
differs 08-map-new-corps 09-transfer
differs 09-transfer 10-transferred
differs 11-recruitment 12-recruited
differs 13-general 14-general-changed
echo "e2e: done, screenshots in $shots"
