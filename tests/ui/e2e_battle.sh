#!/usr/bin/env bash
# End to end under Xvfb: an attack from the map screen of a saved autumn campaign. A Hungarian
# corps beside an Austrian one, a second corps in formation 4 in its hex to support it; the
# attack by a right click, the participants window, the chance dialog with the slow speed, the
# battle screen while it runs and once decided, and the map after; a screenshot of each.
# Usage: e2e_battle.sh KELMORIA KELMORIA_CLI DATA_ROOT SCREENSHOT_DIR
# Exit 77 (skipped) without xvfb-run, xdotool or ImageMagick's import.
set -u
prog=$1 cli=$2 data=$3 shots=$4/battle
source "$(dirname "$0")/e2e_lib.sh"
e2e_xvfb "$0" "$@"
e2e_setup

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

e2e_start --lang hu --data "$data" --load "$user/csata.sav"
e2e_loaded_map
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

e2e_quit
prev=""
for f in "$shots"/*.png; do
  cur=$(basename "$f" .png)
  [ -n "$prev" ] && differs "$prev" "$cur"
  prev=$cur
done
echo "e2e: done, screenshots in $shots"
