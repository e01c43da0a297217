#!/usr/bin/env bash
# End to end under Xvfb: an attack from the map screen of a saved autumn campaign. A Hungarian
# corps beside an Austrian one, a second corps in formation 4 in its hex to support it; the
# attack by a right click, the participants window, the chance dialog with the slow speed, the
# battle screen while it runs and once decided, and the map after; a screenshot of each.
# Usage: e2e_battle.sh KELMORIA KELMORIA_CLI DATA_ROOT SCREENSHOT_DIR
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
shots=$shots/battle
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
click() { xdotool mousemove --window "$win" "$1" "$2" click "${3:-1}"; }
key() { xdotool key --window "$win" "$1"; }
# Waits for the n-th line the program prints with this text (KELMORIA_IDOMERES=1).
await() {
  local n=${2:-1}
  for _ in $(seq 1 600); do
    [ "$(grep -c "kelmoria: $1\$" "$log")" -ge "$n" ] && return 0
    alive "$1"
    sleep 0.1
  done
  fail "no \"$1\""
}

# Autumn 1848, the fourth week: Hargitai's division (corps 8) at 44,19 faces Hollweiler's corps
# at 44,20. A brigade formed in its hex with a hussar and a volunteer regiment, both in formation
# 4: the brigade may join the attack.
"$cli" play --data "$data" --campaign 1 --seed 100:3 --hungary human --weeks 3 --quiet --save "$user/osz.sav" \
  >/dev/null || fail "no save"
cat >"$user/parancsok.txt" <<'EOF'
{"Kod": 6, "X": 44, "Y": 19, "Oldal": 1, "Ertek": 1}
{"Kod": 7, "Oldal": 1, "Hadtest": 49, "Ertek": 46}
{"Kod": 7, "Oldal": 1, "Hadtest": 49, "Ertek": 104}
{"Kod": 8, "Oldal": 1, "Hadtest": 49, "Ertek": 4}
{"Kod": 8, "Oldal": 1, "Hadtest": 8, "Ertek": 4}
EOF
"$cli" exec "$user/osz.sav" "$user/parancsok.txt" --data "$data" --save "$user/csata.sav" >/dev/null ||
  fail "the orders before the battle were refused"

export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
KELMORIA_IDOMERES=1 "$prog" --windowed --lang hu --data "$data" --user "$user" --load "$user/csata.sav" >"$log" 2>&1 &
pid=$!
win=""
for _ in $(seq 1 300); do
  win=$(xdotool search --name '^Vorlanda$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  alive "start"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
await "map screen open"
await "turn report open"
sleep 1
key Return               # the week's report
sleep 0.5
key Return               # the greeting
shot 01-map 1

# The division chosen in the corps list (its row is the eighth) and the view centred on it: in
# the 1024 x 768 layout its hex is the view's centre and the enemy's the hex below it.
click 978 561            # "Hadtestek"
sleep 0.7
key Home
for _ in 1 2 3 4 5 6 7; do key Down; done
shot 02-corps-list 0.5
key Return               # "Kiválaszt"
sleep 0.5
key Escape
xdotool mousemove --window "$win" 392 456
shot 03-battle-mark 0.7  # the mark over the enemy
click 392 456 3          # a right click on Hollweiler's corps
await "participants open"
shot 04-participants 0.7
click 230 302            # the brigade's marker: it stays in the attack
shot 05-participant-kept 0.5
key Return
await "odds dialog open"
shot 06-odds 0.7
click 695 378            # "Lassú"
shot 07-odds-slow 0.5
key Return               # "Csata!"
await "battle screen open"
shot 08-battle-running 3
key space                # no more pauses
await "battle decided"
shot 09-battle-decided 0.7
key Escape
await "battle screen closed"
shot 10-map-after 1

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
prev=""
for f in "$shots"/*.png; do
  cur=$(basename "$f" .png)
  [ -n "$prev" ] && differs "$prev" "$cur"
  prev=$cur
done
echo "e2e: done, screenshots in $shots"
