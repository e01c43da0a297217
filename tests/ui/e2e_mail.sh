#!/usr/bin/env bash
# End to end under Xvfb: a mail file made by the command-line program opened in the window;
# the password prompt, the replay notice, the opponent's turn replayed with Space, this side's
# turn end with the name prompt and the written mail file, which the command-line program then
# takes as the next turn. A screenshot of each step.
# Usage: e2e_mail.sh KELMORIA KELMORIA_CLI DATA_ROOT SCREENSHOT_DIR
# Exit 77 (skipped) without xvfb-run, xdotool or ImageMagick's import.
set -u
prog=$1 cli=$2 data=$3 shots=$4/mail
source "$(dirname "$0")/e2e_lib.sh"
e2e_xvfb "$0" "$@"
e2e_setup

printf '%s\n' '{"Kod": 14, "Oldal": 1, "Hadtest": 1, "Ertek": 3}' '{"Kod": 30, "Oldal": 1}' >"$user/orders.txt"
"$cli" mail start --data "$data" --campaign 2 --seed 100:3 --password elso --orders "$user/orders.txt" \
  --out "$user/PBEM_elso.sav" --user "$user/masik" >/dev/null || fail "no mail file"
e2e_start --lang hu --data "$data" --load "$user/PBEM_elso.sav"
shot 01-password 1.5
xdotool type --window "$win" "masodik"
key Return
await "map screen open"
await "turn report open"
sleep 1
key Return               # the week's report
shot 02-replay-notice
key Return               # "SZÓKÖZ ..."
for _ in 1 2 3; do
  key space
  sleep 0.7
done
await "replay done"
shot 03-replayed
key ctrl+e               # the turn end
shot 04-name-prompt
xdotool type --window "$win" "valasz"
key Return
shot 05-mail-written
[ -s "$user/save/PBEM_valasz.sav" ] || fail "no mail file written"
key Return               # back to the menu
sleep 1
key Escape
sleep 1
key space
e2e_ended
"$cli" mail turn "$user/save/PBEM_valasz.sav" --data "$data" --password elso --out "$user/PBEM_harmadik.sav" \
  --user "$user/masik" >"$user/turn.log" || fail "the command-line program refused the window's mail file: $(cat "$user/turn.log")"
differs 01-password 02-replay-notice
differs 03-replayed 04-name-prompt
differs 04-name-prompt 05-mail-written
echo "e2e: done, screenshots in $shots"
