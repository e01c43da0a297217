#!/bin/sh
# Each scripted opponent of tools/bots plays three weeks of campaign 4 on each side: the run
# must end normally, and the game must not have stopped the program nor the program have
# failed a turn (botlib reports those on standard error).
# Usage: bots_smoke.sh KELMORIA_CLI DATA_ROOT TOOLS_BOTS
cli=$1 data=$2 bots=$3
status=0
err=$(mktemp) || exit 1
trap 'rm -f "$err"' EXIT
for bot in town_grabber hunter defender; do
  for side in hungary austria; do
    if ! "$cli" play --campaign 4 --weeks 3 --quiet --seed 1:1 --data "$data" \
        --"$side" "ext:python3 $bots/$bot.py" >/dev/null 2>"$err"; then
      echo "$bot as $side: kelmoria-cli failed"; cat "$err"; status=1
    elif [ -s "$err" ]; then
      echo "$bot as $side wrote on standard error:"; cat "$err"; status=1
    fi
  done
done
exit $status
