#!/usr/bin/env bash
# End to end under Xvfb: a saved winter campaign opened on the map screen; the corps list and a
# selection, a new corps with a regiment moved in, a regiment transfer, a recruitment and a
# general change, with a screenshot of each window and of its result.
# Usage: e2e_army.sh KELMORIA KELMORIA_CLI DATA_ROOT SCREENSHOT_DIR
# Exit 77 (skipped) without xvfb-run, xdotool or ImageMagick's import.
set -u
prog=$1 cli=$2 data=$3 shots=$4/army
source "$(dirname "$0")/e2e_lib.sh"
e2e_xvfb "$0" "$@"
e2e_setup

"$cli" new --data "$data" --campaign 2 --seed 100:3 --save "$user/tel.sav" >/dev/null || fail "no save"
e2e_start --lang hu --data "$data" --load "$user/tel.sav"
e2e_loaded_map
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
e2e_quit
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
