#!/usr/bin/env bash
# End to end under Xvfb: menu -> settings -> campaign setup -> start -> map view -> menu -> quit,
# with a screenshot of each screen. Usage: e2e.sh KELMORIA DATA_ROOT SCREENSHOT_DIR
# Exit 77 (skipped) without xvfb-run, xdotool or ImageMagick's import.
set -u
prog=$1 data=$2 shots=$3

if [ "${KEL_E2E_INNER:-}" != 1 ]; then
  for t in xvfb-run xdotool import; do
    command -v "$t" >/dev/null || { echo "e2e: $t missing, skipped"; exit 77; }
  done
  KEL_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

user=$(mktemp -d)
log=$user/kelmoria.log
trap 'rm -rf "$user"' EXIT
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
# Logical coordinates of the 1024 x 768 surface: the window opens at that size on this screen.
click() { xdotool mousemove --window "$win" "$1" "$2" click "${3:-1}"; }
key() { xdotool key --window "$win" "$1"; }

# Software drawing: Xvfb's GL drivers leak at exit, which a sanitizer build would report.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# A sanitizer build reports what D-Bus, ALSA and Xlib keep until exit; those are not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
KELMORIA_IDOMERES=1 "$prog" --windowed --data "$data" --user "$user" >"$log" 2>&1 &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name '^Vorlanda$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  alive "start"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
shot 01-menu 1.5

click 940 210            # "Beállítások" (row 4 of 16)
shot 02-settings
click 160 232            # scrolling "gyors"
shot 03-settings-changed 0.5
key Escape               # back without applying
sleep 0.5

click 940 112            # "Egyjátékos mód" (row 2)
shot 04-campaign-setup
click 150 352            # "Kimentett állás": the file chooser
shot 05-file-chooser 0.5
key Escape               # cancelled
sleep 0.5
click 140 202            # "Ôszi hadjárat (1848)"
shot 06-campaign-autumn 0.5
key Return               # start
for _ in $(seq 1 600); do
  grep -q "map screen open" "$log" && break
  alive "map"
  sleep 0.1
done
grep -q "map screen open" "$log" || fail "the map screen did not open"
shot 07-report 1         # the week's report opens the game
key Return               # closed with its button's key
sleep 0.5
key Return               # the greeting
shot 08-map 0.5
# A week of play. The autumn campaign opens on Buda with Hungary's corps at Székesfehérvár.
click 265 600            # select the corps at Székesfehérvár
shot 09-corps-selected 0.5
xdotool mousemove --window "$win" 330 600
shot 10-move-mark 0.5    # the go mark with the path cost
click 330 600 3           # right click: march there
shot 11-moved 1
key ctrl+e               # end of turn: the computer plays, then the new week's report
for _ in $(seq 1 1200); do
  [ "$(grep -c "turn report open" "$log")" -ge 2 ] && break
  alive "computer turn"
  sleep 0.1
done
[ "$(grep -c "turn report open" "$log")" -ge 2 ] || fail "the computer's turn did not end in the week's report"
shot 12-new-week 1       # the week's report
for _ in 1 2 3 4 5; do key Return; sleep 0.4; done   # close the report and the messages
shot 13-map-new-week 0.5
click 827 561            # "Állás": the results
shot 14-results
key Escape
sleep 0.5
key F5                   # quick save
sleep 0.5
[ -s "$user/save/gyorsmentes.sav" ] || fail "F5 wrote no save/gyorsmentes.sav"
key Right; key Right; key Down
shot 15-map-scrolled 0.5
click 904 533            # "Menü" of the map panel: the settings in game mode
shot 16-game-settings
key Escape
sleep 0.5
key Escape               # leave: asks first
shot 17-map-leave 0.5
key Return               # yes
shot 18-menu-again 1
key Escape               # quit: the closing picture
shot 19-closing 1
key space
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "the program did not end after the closing picture"; fi
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc"
shots_all="01-menu 02-settings 03-settings-changed 04-campaign-setup 05-file-chooser 06-campaign-autumn 07-report 08-map
  09-corps-selected 10-move-mark 11-moved 12-new-week 13-map-new-week 14-results 15-map-scrolled 16-game-settings
  17-map-leave 18-menu-again 19-closing"
for s in $shots_all; do
  [ -s "$shots/$s.png" ] || fail "screenshot $s missing"
done
# Each step must have changed the screen (a frozen window would give equal pictures).
differs() {
  local n
  n=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1)
  [ "${n%%.*}" -gt "${3:-1000}" ] 2>/dev/null || fail "$2 looks like $1 ($n pixels differ)"
}
prev=""
for s in $shots_all; do
  # Selecting a corps and pointing at a hex change the panel and one hex only.
  [ -n "$prev" ] && differs "$prev" "$s" 300
  prev=$s
done
# The settings file must be untouched after Escape, and onesetup.dat must hold the autumn campaign.
grep -q '^101004' "$user/Data/setup.dat" || fail "Escape changed setup.dat"
[ "$(sed -n 7p "$user/Data/onesetup.dat" | tr -d '\r')" = 2 ] || fail "onesetup.dat line 6 is not the autumn campaign"
grep -h "main menu shown" "$log"
echo "e2e: done, screenshots in $shots"
