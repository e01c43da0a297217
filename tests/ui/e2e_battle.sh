#!/usr/bin/env bash
# End to end under Xvfb: an attack from the map screen of a saved autumn campaign. A Hungarian
# corps beside an Austrian one, a second corps in formation 4 in its hex to support it; the
# attack by a right click, the participants window, the chance dialog with the slow speed, the
# battle screen while it runs and once decided, and the map after; a screenshot of each. The
# game's sound is recorded: the music plays on the map, pauses while the battle screen stands,
# and plays again after it; the battle's sounds are heard while it stands.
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

e2e_record_sound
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
zene0=$(sound_at zene.wav) hatas0=$(sound_at hatasok.raw)
shot 08-battle-running 3
key space                # no more pauses
await "battle decided"
zene1=$(sound_at zene.wav) hatas1=$(sound_at hatasok.raw)
shot 09-battle-decided 0.7
key Escape
await "battle screen closed"
zene2=$(sound_at zene.wav)
shot 10-map-after 1
sleep 1.5
zene3=$(sound_at zene.wav)

e2e_quit
prev=""
for f in "$shots"/*.png; do
  cur=$(basename "$f" .png)
  [ -n "$prev" ] && differs "$prev" "$cur"
  prev=$cur
done

# The sound: a second is 176400 bytes; the music's output runs a quarter of a second behind.
sec=176400
grep -q "kelmoria: music started in" "$log" || fail "the music did not start"
[ "$zene0" -gt $((2 * sec)) ] || fail "no music recorded before the battle ($zene0 bytes)"
before=$(loudest zene.wav 0 "$zene0")
during=$(loudness zene.wav $((zene0 + sec / 2)) "$zene1")
after=$(loudest zene.wav $((zene2 + sec / 2)) "$zene3")
effects=$(loudness hatasok.raw "$hatas0" "$hatas1")
echo "e2e: sound levels (RMS): music before the battle $before, during it $during, after it $after;" \
  "the battle's effects $effects; $(grep -o 'music started in [0-9]* ms' "$log")"
[ "$before" -gt 500 ] || fail "the music is not audible on the map ($before)"
[ "$during" -lt 50 ] || fail "the music plays on under the battle ($during)"
[ "$after" -gt 500 ] || fail "the music did not resume after the battle ($after)"
[ "$effects" -gt 500 ] || fail "the battle's sounds are not audible ($effects)"
echo "e2e: done, screenshots in $shots"
