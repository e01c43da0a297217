#!/usr/bin/env bash
# End to end under Xvfb: a network game between the window and the command-line program. The
# window hosts on a free port, kelmoria-cli joins it and plays the other side as the computer;
# the window chats in the lobby, sets up and starts a campaign, moves a corps and ends its turn,
# sees the other side's turn, the shared report and the in-game chat; then the other program is
# killed and the window returns to the menu saying the session was lost. A screenshot of each step.
# Usage: e2e_net.sh KELMORIA KELMORIA_CLI DATA_ROOT SCREENSHOT_DIR
# Exit 77 (skipped) without xvfb-run, xdotool or ImageMagick's import.
set -u
prog=$1 cli=$2 data=$3 shots=$4/net
source "$(dirname "$0")/e2e_lib.sh"
e2e_xvfb "$0" "$@"
e2e_setup
cpid=""
trap 'rm -rf "$user"; [ -n "$cpid" ] && kill "$cpid" 2>/dev/null' EXIT

count() { grep -c "kelmoria: $1\$" "$log"; }

KELMORIA_PORT=0 e2e_start --lang hu --data "$data"
await "main menu shown after [0-9]* ms"
sleep 1
click 940 160            # "Többjátékos mód"
sleep 1
click 940 160            # "TCP/IP"
await "network window open"
shot 01-lobby
click 135 248            # "Szerver"
await "listening on [0-9]*"
port=$(sed -n 's/^kelmoria: listening on \([0-9]*\)$/\1/p' "$log" | tail -1)
[ -n "$port" ] || fail "no port"
"$cli" join "127.0.0.1:$port" --computer --data "$data" --user "$user/masik" >"$user/join.log" 2>&1 &
cpid=$!
await "peer joined"
shot 02-joined
click 630 445            # the message field
xdotool type --window "$win" "Szia, kezdhetjuk?"
key Return
shot 03-lobby-chat
click 760 680            # "Inditás": the campaign setup of the network game
shot 04-network-setup 1.5
click 140 202            # "Ôszi hadjárat (1848)"
key Return               # started on both computers
await "map screen open"
await "turn report open"
shot 05-map-report
click 512 665            # the week's report: its button (Enter does not close it in a network game)
sleep 0.5
key Return               # the greeting
await "our turn"
shot 06-our-turn
click 265 600            # select the corps at Székesfehérvár
sleep 0.5
click 330 600 3          # right click: march there
shot 07-moved
key ctrl+e               # end of turn: the other computer's side moves
shot 08-peer-turn 0.5
# Until this side moves again: a battle's screen closes with its button, a shared report with
# its own, messages with Return.
battles=0 reports=1  # the opening report
for i in $(seq 1 1800); do
  [ "$(count "our turn")" -ge 2 ] && break
  b=$(count "battle decided")
  if [ "$b" -gt "$battles" ]; then
    sleep 0.5
    [ "$battles" -eq 0 ] && shot 09-battle 0
    click 840 502          # the battle screen's close button
    battles=$b
  fi
  r=$(count "turn report open")
  if [ "$r" -gt "$reports" ]; then
    sleep 0.5
    [ "$r" -eq 2 ] && shot 10-shared-report 0
    click 512 665          # the shared report's button
    reports=$r
  fi
  [ $((i % 15)) -eq 0 ] && key Return
  kill -0 "$cpid" 2>/dev/null || fail "kelmoria-cli ended: $(cat "$user/join.log")"
  alive "the other side's turn"
  sleep 0.1
done
[ "$(count "our turn")" -ge 2 ] || fail "this side's turn never came back"
[ "$reports" -ge 2 ] || fail "no shared report of the new week"
shot 11-next-turn
key m                    # the in-game chat
sleep 0.5
xdotool type --window "$win" "Jo lepes volt!"
shot 12-chat-window 0.5
key Return
shot 13-chat-sent
kill "$cpid"             # the other program goes away
wait "$cpid" 2>/dev/null
cpid=""
await "session ended" 1 20
shot 14-session-lost 1.5
key Return               # the message over the menu
sleep 0.5
key Escape               # quit: the closing picture
sleep 1
key space
e2e_ended
differs 01-lobby 02-joined
differs 02-joined 03-lobby-chat
differs 07-moved 11-next-turn
differs 13-chat-sent 14-session-lost
echo "e2e: done, screenshots in $shots"
