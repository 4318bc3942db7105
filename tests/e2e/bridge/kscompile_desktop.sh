#!/usr/bin/env bash
# kscompile on a real X server with a window manager: a mistake in a development folder's
# sources shows kscompile's message box naming the file and line (its picture is kept as
# WORK_DIR/box.png); Enter closes it and the engine stops without a word of its own. Once the
# source is mended, the next start shows the game's window.
#   kscompile_desktop.sh KAVORI WORK_DIR
# Exits 77 (skipped) when no X server can be started.
set -u
kavori=$1 work=$2

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null || ! command -v openbox >/dev/null; then
  echo "xvfb-run, xdotool or openbox is missing: skipped"
  exit 77
fi
if [ -z "${KV_IN_XVFB:-}" ]; then
  export KV_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "no X server: skipped"; exit 77; }

rm -rf "$work"
mkdir -p "$work/run" "$work/game"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
# Windows that appear before the window manager runs are not given the focus.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# wait_window TITLE: the id of a window of that title, the focused one or any (up to 10 s);
# titles are compared here, since xdotool's search does not match Japanese titles everywhere.
wait_window() {
  for _ in $(seq 100); do
    local id
    for id in $(xdotool getactivewindow 2>/dev/null) $(xdotool search --name . 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# ended PID: waits up to 10 s for the engine to end and gives its exit code (124: it still ran
# and was killed; while it waits for its compiler it answers no termination request).
ended() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }
    sleep 0.1
  done
  kill -9 "$1"
  wait "$1"
  return 124
}

printf 'main.kss\n' >"$work/game/project.ksp"
printf 'project TITLE="kvdev-game", WIDTH=320, HEIGHT=240\n*SYSTEM_START\nWAIT PASSES=120\nARGS_ONLY_0 VALUE=\nEND_PROGRAM\n' \
  >"$work/game/main.kss"
"$kavori" --game "$work/game" --virtual-clock --frames 1000 >"$work/mistake.txt" 2>&1 &
pid=$!
if box=$(wait_window "kscompile: スクリプトの誤り"); then
  sleep 0.5
  import -window root "$work/box.png"
  xdotool windowfocus --sync "$box" 2>/dev/null
  sleep 0.2
  xdotool key Return
else
  fail "mistake: kscompile's message box did not appear"
fi
ended $pid
status=$?
[ $status = 1 ] || fail "mistake: the engine ended with $status, expected 1"
grep -q "^main.kss:4: " "$work/mistake.txt" || fail "mistake: standard error lacks main.kss:4"
# Boxes shown on the desktop are told on standard error too: kscompile's is the only one.
! grep -q "kavori: error" "$work/mistake.txt" || fail "mistake: the engine reported an error itself"
[ "$(grep -c '^\[message box\]' "$work/mistake.txt")" = 1 ] &&
  grep -q '^\[message box\] caption: kscompile: スクリプトの誤り$' "$work/mistake.txt" ||
  { fail "mistake: a box other than kscompile's"; cat "$work/mistake.txt"; }

sed -i 's/VALUE=$/VALUE=1/' "$work/game/main.kss"
"$kavori" --game "$work/game" --frames 1000 >"$work/mended.txt" 2>&1 &
pid=$!
wait_window "kvdev-game" >/dev/null || fail "mended: the game's window did not appear"
ended $pid
status=$?
[ $status = 0 ] || { fail "mended: the engine ended with $status, expected 0"; cat "$work/mended.txt"; }

[ $failures -eq 0 ] && echo "the kscompile desktop case passed"
exit $failures
