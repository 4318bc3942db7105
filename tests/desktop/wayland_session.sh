#!/usr/bin/env bash
# The engine under a headless Weston with SDL's Wayland driver: the window opens and shows its
# picture, the replayed input reaches the game, the window goes to full screen and back,
# GDK_SCALE enlarges it, and what Wayland cannot do (a window shape, stacking below) is said
# once on standard error. Headless Weston has no input devices and no screen to photograph, so
# input comes from a journal and the picture from --screenshot.
#   wayland_session.sh KAVORI KSASM WORK_DIR
# Exits 77 (skipped) when Weston cannot start. Every wait is bounded.
set -u
kavori=$1 ksasm=$2 work=$3
command -v weston >/dev/null || { echo "weston is missing: skipped"; exit 77; }

rm -rf "$work"
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
unset DISPLAY
weston --backend=headless-backend.so --socket=kavori-test --width=1600 --height=1200 --idle-time=0 \
  >"$work/weston.txt" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null; wait $weston 2>/dev/null' EXIT
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/kavori-test" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/kavori-test" ] || { echo "weston did not start: skipped"; cat "$work/weston.txt"; exit 77; }
export WAYLAND_DISPLAY=kavori-test SDL_VIDEODRIVER=wayland
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

mkdir -p "$work/game"
cat >"$work/game.kss" <<'KSS'
include "system.kss"
project WIDTH=320, HEIGHT=240, TITLE="kvwayland"
var int w[6]
*SYSTEM_START
LAYER_SET PATH="bg", FILE="", KEY=1, WIDTH=320, HEIGHT=240
WAIT PASSES=5
WINDOW_GET WINDOW=0, TARGET=w[0], CLIENT_WIDTH=1
WINDOW_SET WINDOW=0, FULLSCREEN=1
WAIT PASSES=5
WINDOW_GET WINDOW=0, TARGET=w[1], FULLSCREEN=1
WINDOW_SET WINDOW=0, FULLSCREEN=0
WAIT PASSES=5
WINDOW_GET WINDOW=0, TARGET=w[2], FULLSCREEN=1
WINDOW_SET WINDOW=0, ORDER=2
WINDOW_SET WINDOW=0, ORDER=2
LOOP
  IF KEY_Q > 0
    LOOP_BREAK N=1
  END
  WAIT PASSES=1
END
ARGS_ONLY_0 RANGE12=1000000000 + PRESSES_A * 100000000 + w[0] * 100 + w[1] * 10 + w[2]
KSS
"$ksasm" --pack "$work/game/data.kpf" "$work/game.kss" >/dev/null || exit 1
cat >"$work/input.journal" <<'JOURNAL'
kavori-journal 1
0 Activated 0 0 0 0 0 -
30 KeyDown 0 65 0 0 0 -
30 KeyUp 0 65 0 0 0 -
31 KeyDown 0 65 0 0 0 -
32 KeyUp 0 65 0 0 0 -
40 KeyDown 0 81 0 0 0 -
41 KeyUp 0 81 0 0 0 -
JOURNAL

# SDL 2.26's Wayland driver dies in its start-up on a headless Weston without a seat (no input
# device): that is SDL's fault and no engine run can show anything then.
printf '*SYSTEM_START\nEND_PROGRAM\n' >"$work/probe.kss"
"$ksasm" --pack "$work/probe/data.kpf" "$work/probe.kss" >/dev/null || exit 1
timeout 20 "$kavori" --game "$work/probe" --frames 10 2>"$work/probe.txt"
if [ $? -ge 128 ] && grep -q "libSDL2" "$work/probe.txt"; then
  echo "SDL's Wayland driver crashed while starting on this Weston: skipped"
  sed -n '/kavori crashed/,/backtrace/p' "$work/probe.txt"
  exit 77
fi

# run NAME [ENGINE OPTIONS...]: the game on Weston, ended within 20 s; the report's number.
run() {
  local name=$1
  shift
  timeout 20 "$kavori" --game "$work/game" --frames 600 --replay "$work/input.journal" \
    --answers /dev/null "$@" 2>"$work/$name.txt"
  grep -o 'の値 [0-9]* は' "$work/$name.txt" | head -1
}

got=$(run plain --screenshot "$work/shot.png@20")
grep -q "SDL_VIDEODRIVER\|cannot start" "$work/plain.txt" && fail "the video system did not start on Wayland"
[ "$got" = "の値 1200032010 は" ] || fail "the game reported '$got', expected 2 presses of A, width 320, full screen 1 then 0"
[ "$(grep -c "cannot shape windows or put them below" "$work/plain.txt")" = 1 ] ||
  fail "what Wayland cannot do is not said once"
[ "$(identify -format '%wx%h' "$work/shot.png" 2>/dev/null)" = "320x240" ] || fail "no picture of the window"

got=$(GDK_SCALE=2 run scaled)
[ "$got" = "の値 1200064010 は" ] || fail "with GDK_SCALE=2 the game reported '$got', expected width 640"

[ $failures -eq 0 ] && echo "all Wayland cases passed"
[ $failures -eq 0 ] || { echo "standard error:"; cat "$work/plain.txt"; }
exit $failures
