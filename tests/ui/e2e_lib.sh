# What the end-to-end scripts share; sourced, not run. A script sets prog (the game), shots (its
# screenshot folder) and calls e2e_xvfb "$0" "$@" first: it runs again under xvfb-run, or ends
# with 77 (skipped) when a tool is missing. Then e2e_setup, and e2e_start with the game's options.

e2e_xvfb() {
  if [ "${KEL_E2E_INNER:-}" != 1 ]; then
    for t in xvfb-run xdotool import compare; do
      command -v "$t" >/dev/null || { echo "e2e: $t missing, skipped"; exit 77; }
    done
    KEL_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}

# The user folder (removed at exit), the program's output in $log, an empty screenshot folder.
e2e_setup() {
  user=$(mktemp -d)
  log=$user/kelmoria.log
  trap 'rm -rf "$user"' EXIT
  mkdir -p "$shots"
  rm -f "$shots"/*.png
}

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
# Waits for the N-th line "kelmoria: TEXT" (N 1 unless given) the program prints under
# KELMORIA_IDOMERES=1, at most SECONDS (60 unless given).
await() {
  local n=${2:-1}
  for _ in $(seq 1 $((${3:-60} * 10))); do
    [ "$(grep -c "kelmoria: $1\$" "$log")" -ge "$n" ] && return 0
    alive "$1"
    sleep 0.1
  done
  fail "no \"$1\""
}

# Starts the game windowed with these options and waits for its window.
e2e_start() {
  # Software drawing: Xvfb's GL drivers leak at exit, which a sanitizer build would report.
  export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
  # A sanitizer build reports what D-Bus, ALSA and Xlib keep until exit; those are not ours.
  export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  KELMORIA_IDOMERES=1 "$prog" --windowed "$@" --user "$user" >"$log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 1 300); do
    win=$(xdotool search --name '^Vorlanda$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    alive "start"
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window"
}

# A loaded game: the map screen, then its week's report and the greeting, each closed with Return.
e2e_loaded_map() {
  await "map screen open"
  await "turn report open"
  sleep 1
  key Return               # the week's report
  sleep 0.5
  key Return               # the greeting
}

# From the map screen: leave (it asks first), quit from the menu, the closing picture; the
# program must end with status 0.
e2e_quit() {
  key Escape
  sleep 0.5
  key Return
  sleep 1
  key Escape
  sleep 1
  key space
  e2e_ended
}

# The program must end by itself within 5 s, with status 0.
e2e_ended() {
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then fail "the program did not end"; fi
  wait "$pid"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "exit status $rc"
}

# Screenshot B must differ from A in more than N pixels (200 unless given): a frozen window
# would give equal pictures.
differs() {
  local n
  n=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1)
  [ "${n%%.*}" -gt "${3:-200}" ] 2>/dev/null || fail "$2 looks like $1 ($n pixels differ)"
}

# The game's sound recorded while it runs, without a sound card: the effects player through
# SDL's disk audio driver into $user/hatasok.raw, the music by the sound library's own recording
# into $user/zene.wav while it plays to ALSA's null output. Both are 16-bit stereo at 44.1 kHz.
e2e_record_sound() {
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$user/hatasok.raw" KELMORIA_ZENE_FELVETEL="$user/zene.wav"
  printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n' >"$user/asound.conf"
  export ALSA_CONFIG_PATH="$user/asound.conf"
}
# The byte count of a recording so far (0 before it exists).
sound_at() { stat -c %s "$user/$1" 2>/dev/null || echo 0; }
# The loudest quarter of a second (RMS) of a recording between two byte offsets: on a busy
# machine the music may start a moment late, so a stretch of silence proves nothing.
loudest() {
  local from=$(($2 / 4 * 4)) to=$(($3 / 4 * 4)) step=44100 best=0 l at
  for ((at = from; at + step <= to; at += step)); do
    l=$(loudness "$1" "$at" $((at + step)))
    [ "$l" -gt "$best" ] && best=$l
  done
  echo "$best"
}
# The RMS level (0..32767) of a recording's samples between two byte offsets.
loudness() {
  local from=$(($2 / 4 * 4)) to=$(($3 / 4 * 4))
  [ "$to" -gt "$from" ] || { echo 0; return; }
  tail -c +$((from + 1)) "$user/$1" | head -c $((to - from)) | od -An -v -t d2 -w2 |
    awk '{ s += $1 * $1; n++ } END { if (n) printf "%d\n", sqrt(s / n); else print 0 }'
}
