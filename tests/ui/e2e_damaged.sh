#!/usr/bin/env bash
# End to end under Xvfb with damaged data: the game writes the reason on standard error, shows
# it in a window that needs no data file, and ends with status 2 once that window is closed
# (Enter, Escape, or a click on OK), with a screenshot of each window.
# Usage: e2e_damaged.sh KELMORIA DATA_ROOT SCREENSHOT_DIR
# Exit 77 (skipped) without xvfb-run, xdotool or ImageMagick.
set -u
prog=$1 data=$(cd "$2" && pwd) shots=$3

if [ "${KEL_E2E_INNER:-}" != 1 ]; then
  for t in xvfb-run xdotool import convert; do
    command -v "$t" >/dev/null || { echo "e2e: $t missing, skipped"; exit 77; }
  done
  KEL_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$shots"
rm -f "$shots"/damaged-*.png

# Software drawing and the sanitizer's suppressions as in e2e.sh; the plain window even where
# the machine has a dialog helper, so that the screenshots show it.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 KELMORIA_EGYSZERU_UZENET=1
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() {
  echo "e2e: $*"
  echo "--- program output:"; cat "$log"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# NAME FILE DAMAGE CLOSE: a copy of the data root (links) whose FILE is replaced by garbage
# or by its first half; the game must stop on it and the window close with CLOSE.
run() {
  local name=$1 file=$2 damage=$3 close=$4
  local root=$work/$name
  log=$work/$name.log
  cp -rs "$data" "$root"
  rm "$root/$file"
  case $damage in
    garbage) seq 1 20000 >"$root/$file" ;;
    half) head -c $(($(stat -c%s "$data/$file") / 2)) "$data/$file" >"$root/$file" ;;
  esac
  "$prog" --windowed --data "$root" --user "$work/user-$name" >"$log" 2>&1 &
  pid=$!
  # The reason comes on standard error before the window opens.
  for _ in $(seq 1 100); do
    grep -q "^kelmoria: Corrupt file / Hibás file! .*$(basename "$file")" "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "$name: the program ended without giving the reason"
    sleep 0.1
  done
  local win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --name '^Vorlanda$' 2>/dev/null | tail -1)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || fail "$name: the program ended without a window"
    sleep 0.1
  done
  [ -n "$win" ] || fail "$name: no window"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "$name: the program did not wait for the window"
  # The game's own window, when it had opened one, is gone by now.
  win=$(xdotool search --name '^Vorlanda$' 2>/dev/null | tail -1)
  local shot=$shots/damaged-$name.png
  import -window root "$shot" || fail "$name: no screenshot"
  # The window's caption band is drawn: the built-in font's window, not an empty one.
  convert "$shot" -format %c histogram:info: | grep -qi '#801818' || fail "$name: the window was not drawn"
  case $close in
    click)
      # OK sits centred, its middle 38 pixels above the bottom at this screen's double size.
      eval "$(xdotool getwindowgeometry --shell "$win")"
      xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT - 38)) click 1 2>/dev/null ;;
    *) xdotool key --window "$win" "$close" 2>/dev/null ;;
  esac
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$name: the window did not close with $close"
  wait "$pid"
  local rc=$?
  [ "$rc" -eq 2 ] || fail "$name: exit status $rc, not 2"
  pid=""
  echo "e2e: $name: shown, closed with $close, status 2"
}

run font Data/1.dat garbage Return
run picture pictures/menu.bmp half click
run cursor pictures/ora.ani garbage Escape
echo "e2e: done, screenshots in $shots"
