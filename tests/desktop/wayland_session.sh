#!/usr/bin/env bash
# The engine under a headless sway with SDL's Wayland driver: the window opens and shows its
# picture, the replayed input reaches the game, the window goes to full screen and back,
# GDK_SCALE enlarges it, and what Wayland cannot do (a window shape, stacking below) is said
# once on standard error. A headless compositor has no input devices and no screen to
# photograph, so input comes from a journal and the picture from --screenshot. (SDL 2.26's
# Wayland driver dies on a headless Weston, which offers no seat; sway always has one.)
#   wayland_session.sh KAVORI KSASM WORK_DIR
# Exits 77 (skipped) when sway cannot start. Every wait is bounded.
set -u
kavori=$1 ksasm=$2 work=$3
command -v sway >/dev/null || { echo "sway is missing: skipped"; exit 77; }

rm -rf "$work"
mkdir -p "$work"
# sway refuses to run as root: under root it runs as nobody, in a runtime folder of its own
# that nobody owns and the engine, as root, may still use.
run=$(mktemp -d /tmp/kavori-wayland.XXXXXX)
as_user=()
if [ "$(id -u)" = 0 ]; then
  chown nobody "$run"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$run"
printf 'output HEADLESS-1 resolution 1600x1200\n' >"$run/config"
chmod 644 "$run/config"
unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$run SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=wayland
# Each run gets a compositor of its own: sway 1.7 may crash while a client goes away, which
# must not take the next run with it.
sway=""
start_sway() {
  HOME=$run WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway -c "$run/config" >>"$work/sway.txt" 2>&1 &
  sway=$!
  local socket=""
  for _ in $(seq 50); do
    socket=$(find "$run" -maxdepth 1 -name 'wayland-*' -type s -printf '%f\n' 2>/dev/null | head -1)
    [ -n "$socket" ] && break
    sleep 0.1
  done
  export WAYLAND_DISPLAY=$socket
  [ -n "$socket" ]
}
stop_sway() {
  [ -n "$sway" ] && { kill $sway 2>/dev/null; wait $sway 2>/dev/null; }
  sway=""
  rm -f "$run"/wayland-*
}
trap 'stop_sway; rm -rf "$run"' EXIT
start_sway || { echo "sway did not start: skipped"; cat "$work/sway.txt"; exit 77; }
stop_sway
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

mkdir -p "$work/game"
cat >"$work/game.kss" <<'KSS'
include "system.kss"
project WIDTH=320, HEIGHT=240, TITLE="kvwayland"
var int w[6]
*SYSTEM_START
LAYER_SET PATH="bg", FILE="bg.png", KEY=1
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
convert -size 320x240 xc:'#3366cc' -fill '#ffcc00' -draw 'rectangle 40,40 159,119' "$work/game/bg.png" || exit 1
cat >"$work/input.journal" <<'JOURNAL'
kavori-journal 1
0 Activated 0 0 0 0 0 -
30 KeyDown 0 65 0 0 0 -
30 KeyUp 0 65 0 0 0 -
33 KeyDown 0 65 0 0 0 -
34 KeyUp 0 65 0 0 0 -
40 KeyDown 0 81 0 0 0 -
41 KeyUp 0 81 0 0 0 -
JOURNAL

# run NAME [ENGINE OPTIONS...]: the game on sway; the report's number. The report's dialog opens
# on the desktop, where no one answers it: once the report is on standard error the run is
# asked to end (a quit signal ends an open dialog), within 20 s in any case.
run() {
  local name=$1
  shift
  start_sway || { echo "sway did not start for $name" >&2; return; }
  "$kavori" --game "$work/game" --frames 600 --replay "$work/input.journal" "$@" 2>"$work/$name.txt" &
  local game=$!
  for _ in $(seq 200); do grep -q 'の値 [0-9]* は' "$work/$name.txt" && break; sleep 0.1; done
  kill -TERM $game 2>/dev/null
  wait $game 2>/dev/null
  stop_sway
  grep -o 'の値 [0-9]* は' "$work/$name.txt" | head -1
}

got=$(run plain --screenshot "$work/shot.png@20")
grep -q "SDL_VIDEODRIVER\|cannot start" "$work/plain.txt" && fail "the video system did not start on Wayland"
[ "$got" = "の値 1200032010 は" ] || fail "the game reported '$got', expected 2 presses of A, width 320, full screen 1 then 0"
[ "$(grep -c "cannot shape windows or put them below" "$work/plain.txt")" = 1 ] ||
  fail "what Wayland cannot do is not said once"
[ "$(identify -format '%wx%h %[hex:p{10,10}] %[hex:p{50,50}]' "$work/shot.png" 2>/dev/null)" = "320x240 3366CC FFCC00" ] ||
  fail "the window's picture is not the game's"

got=$(GDK_SCALE=2 run scaled)
[ "$got" = "の値 1200064010 は" ] || fail "with GDK_SCALE=2 the game reported '$got', expected width 640"

[ $failures -eq 0 ] && echo "all Wayland cases passed"
[ $failures -eq 0 ] || { echo "standard error:"; cat "$work/plain.txt"; }
exit $failures
