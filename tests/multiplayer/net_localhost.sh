#!/bin/bash
# Two kelmoria-cli programs play a network game on this machine.
# Usage: net_localhost.sh KELMORIA_CLI DATA_ROOT PROXY_PY WORK_DIR
#  1. a whole campaign, computer against computer, through a proxy that splits every frame
#     into bytes and delays them: both end normally with the same state line, no desync;
#     a second program that tries to join meanwhile is refused;
#  2. a proxy that cuts the connection in the middle of an attack: both report the lost
#     session (status 3); both load their turn-end save and play on to the same end;
#  3. a stopped joiner (SIGSTOP) is noticed by the host, which reports the lost session;
#  4. the host's orders from a file, one at a time as they are acknowledged (a selection
#     first, a record refused and skipped, a turn end): both end a week with the same state.
cli=$1 data=$2 proxy=$3 work=$4
set -u
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; for f in *.out *.err; do echo "--- $f"; tail -n 15 "$f"; done; exit 1; }
pids=()
trap 'for p in "${pids[@]}"; do kill -CONT "$p" 2>/dev/null; kill "$p" 2>/dev/null; done' EXIT

# Waits for "listening on PORT" in the file and prints PORT.
port_of() {
  for _ in $(seq 400); do
    p=$(grep -o "listening on [0-9]*" "$1" 2>/dev/null | grep -o "[0-9]*$")
    [ -n "$p" ] && { echo "$p"; return 0; }
    sleep 0.05
  done
  return 1
}
state_of() { grep "^state [0-9a-f]\{16\}$" "$1"; }

host() {  # host NAME ARGS...: starts a host in the background, its pid in $hp
  local n=$1; shift
  "$cli" host --port 0 --data "$data" --user "$work/u_host" --computer --quiet "$@" >"$n.out" 2>"$n.err" &
  hp=$!; pids+=("$hp")
}
join() {  # join NAME PORT: starts a joiner in the background, its pid in $jp
  "$cli" join "127.0.0.1:$2" --data "$data" --user "$work/u_join" --computer --quiet >"$1.out" 2>"$1.err" &
  jp=$!; pids+=("$jp")
}
proxy() {  # proxy NAME TARGET ARGS...: its pid in $pp
  local n=$1 t=$2; shift 2
  python3 "$proxy" "$t" "$@" >"$n.out" 2>"$n.err" &
  pp=$!; pids+=("$pp")
}

# 1. A whole campaign through the splitting proxy.
host h1 --campaign 1 --until-end
hport=$(port_of h1.out) || fail "the host did not listen"
proxy p1 "$hport"
pport=$(port_of p1.out) || fail "the proxy did not listen"
join j1 "$pport"
for _ in $(seq 400); do grep -q "^campaign" j1.out && break; sleep 0.05; done
if (exec 3<>"/dev/tcp/127.0.0.1/$hport") 2>/dev/null; then fail "a second program could connect to the host"; fi
wait "$jp"; jrc=$?
wait "$hp"; hrc=$?
[ "$hrc" = 0 ] && [ "$jrc" = 0 ] || fail "campaign: host $hrc, join $jrc"
grep -q "^outcome" h1.out || fail "the campaign did not end"
[ -n "$(state_of h1.out)" ] && [ "$(state_of h1.out)" = "$(state_of j1.out)" ] || fail "the final states differ"
if grep -q desync h1.err j1.err; then fail "desync"; fi
echo "campaign through the proxy: $(grep '^commands' h1.out), $(state_of h1.out)"

# 2. The connection cut in an attack, then both go on from the turn-end save.
rm -rf "$work/u_host" "$work/u_join"
host h2 --campaign 1 --until-end
hport=$(port_of h2.out) || fail "the host did not listen"
proxy p2 "$hport" --cut-at-attack --delay 0
pport=$(port_of p2.out) || fail "the proxy did not listen"
join j2 "$pport"
wait "$jp"; jrc=$?
wait "$hp"; hrc=$?
[ "$hrc" = 3 ] && [ "$jrc" = 3 ] || fail "cut: host $hrc, join $jrc (3 expected)"
grep -q "cut in an attack" p2.out || fail "the proxy saw no attack"
grep -q "^Session Lost" h2.out && grep -q "^Session Lost" j2.out || fail "no Session Lost"
[ -f u_host/save/multikorvege.sav ] && [ -f u_join/save/multikorvege.sav ] || fail "no turn-end save"
host h3 --load multikorvege.sav --until-end
hport=$(port_of h3.out) || fail "the host did not listen"
join j3 "$hport"
wait "$jp"; jrc=$?
wait "$hp"; hrc=$?
[ "$hrc" = 0 ] && [ "$jrc" = 0 ] || fail "reload: host $hrc, join $jrc"
grep -q "^outcome" h3.out || fail "the reloaded campaign did not end"
[ "$(state_of h3.out)" = "$(state_of j3.out)" ] || fail "the reloaded states differ"
if grep -q desync h3.err j3.err; then fail "desync after the reload"; fi
echo "cut and reload: $(state_of h3.out)"

# 3. A stopped joiner.
rm -rf "$work/u_host" "$work/u_join"
host h4 --campaign 1 --until-end
hport=$(port_of h4.out) || fail "the host did not listen"
join j4 "$hport"
for _ in $(seq 400); do grep -q "^campaign" j4.out && break; sleep 0.05; done
kill -STOP "$jp"
wait "$hp"; hrc=$?
kill -CONT "$jp"; kill "$jp" 2>/dev/null; wait "$jp" 2>/dev/null
[ "$hrc" = 3 ] || fail "stopped peer: host $hrc (3 expected)"
grep -q "^Session Lost" h4.out || fail "the host did not report the lost session"
grep -q "nothing heard from the peer\|closed the connection" h4.err || fail "no reason given"
echo "stopped peer noticed"

# 4. Orders from a file.
rm -rf "$work/u_host" "$work/u_join"
printf '%s\n' '# the first week' '{"Kod": 14, "Oldal": 1, "Hadtest": 1, "Ertek": 3}' \
  '{"Kod": 14, "Oldal": 2, "Hadtest": 1, "Ertek": 3}' \
  '{"Kod": 14, "Oldal": 1, "Hadtest": 2, "Ertek": 2, "KijeloltOldal": 1, "KijeloltHadtest": 2}' '{"Kod": 30, "Oldal": 1}' >orders.txt
"$cli" host --port 0 --data "$data" --user "$work/u_host" --campaign 1 --weeks 1 --orders orders.txt >h5.out 2>h5.err &
hp=$!; pids+=("$hp")
hport=$(port_of h5.out) || fail "the host did not listen"
join j5 "$hport"
wait "$hp"; hrc=$?
wait "$jp"; jrc=$?
[ "$hrc" = 1 ] && [ "$jrc" = 0 ] || fail "orders: host $hrc (1 for the refused record), join $jrc"
grep -q "^line 3: skipped" h5.err || fail "the refused record was not reported"
[ "$(grep -c "^command 14 " h5.out)" = 2 ] || fail "the two orders of the file were not given"
grep -q "^command 22 " h5.out || fail "the selection was not given first"
[ -n "$(state_of h5.out)" ] && [ "$(state_of h5.out)" = "$(state_of j5.out)" ] || fail "orders: the final states differ"
if grep -q desync h5.err j5.err; then fail "desync with orders from a file"; fi
echo "orders from a file: $(state_of h5.out)"
exit 0
