#!/usr/bin/env bash
# End to end under Xvfb: menu -> settings -> campaign setup -> start -> map view -> menu -> quit,
# with a screenshot of each screen. Usage: e2e.sh KELMORIA DATA_ROOT SCREENSHOT_DIR
# Exit 77 (skipped) without xvfb-run, xdotool or ImageMagick's import and compare.
set -u
prog=$1 data=$2 shots=$3
source "$(dirname "$0")/e2e_lib.sh"
e2e_xvfb "$0" "$@"
e2e_setup

e2e_start --data "$data"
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
await "map screen open"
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
await "turn report open" 2 120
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
e2e_ended
shots_all="01-menu 02-settings 03-settings-changed 04-campaign-setup 05-file-chooser 06-campaign-autumn 07-report 08-map
  09-corps-selected 10-move-mark 11-moved 12-new-week 13-map-new-week 14-results 15-map-scrolled 16-game-settings
  17-map-leave 18-menu-again 19-closing"
for s in $shots_all; do
  [ -s "$shots/$s.png" ] || fail "screenshot $s missing"
done
# Each step must have changed the screen.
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
