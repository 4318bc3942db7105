#!/usr/bin/env bash
# The engine on a real X server (xvfb-run): the player resizes the main window and the client
# keeps the game's shape; the close button asks "終了します。よろしいですか？" and Enter answers
# it; a run with keys and the pointer is recorded and its replay ends the same way.
#   desktop_session.sh KAVORI KSASM X11_CLOSE_WINDOW WORK_DIR
# Exits 77 (skipped) when no X server can be started.
set -u
kavori=$1 ksasm=$2 closer=$3 work=$4

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
  echo "xvfb-run, xdotool or import is missing: skipped"
  exit 77
fi
if [ -z "${KV_IN_XVFB:-}" ]; then
  export KV_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 2048x1536x24 -nolisten tcp" bash "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "no X server: skipped"; exit 77; }

rm -rf "$work"
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
# Under the sanitizers, what the desktop's own libraries keep is not the engine's leak.
# The engine presents from the CPU; SDL's accelerated window surface would load the GL driver,
# whose allocations the leak checker of sanitizer builds would count against the engine.
export SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# make_game NAME SOURCE: a game folder $work/NAME from the source text.
make_game() {
  mkdir -p "$work/$1"
  printf 'include "system.kss"\n%s\n' "$2" >"$work/$1/$1.kss"
  "$ksasm" --pack "$work/$1/game/data.kpf" "$work/$1/$1.kss" || { fail "$1: ksasm"; return 1; }
}

# wait_window TITLE: the id of the first window of that title (up to 10 s).
wait_window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }

# wait_geometry ID WxH: the window's size once it is WxH, or what it is after 5 s.
wait_geometry() {
  local got=""
  for _ in $(seq 50); do
    got=$(geometry "$1")
    [ "$got" = "$2" ] && break
    sleep 0.1
  done
  echo "$got"
}

# press KEY: held long enough for a frame to see it (a key pressed and released within one
# frame may never be seen).
press() {
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
  sleep 0.2
}

# Runs until the player presses Q, then reports what it saw through a range error.
WAIT_FOR_Q='*SYSTEM_START
LOOP
  IF KEY_Q > 0
    LOOP_BREAK N=1
  END
  WAIT PASSES=1
END
ARGS_ONLY_0 RANGE12=1000000000 + PRESSES_A * 100000000 + MOUSE_X * 100000 + FRAME_COUNT'

# 1. Resizing: the right edge dragged to 1000 pixels makes the client 1000 x 750.
if make_game resize "project WIDTH=800, HEIGHT=600, TITLE=\"kvdesk-resize\", RESIZABLE=1
$WAIT_FOR_Q"; then
  "$kavori" --game "$work/resize/game" --frames 3000 2>"$work/resize/stderr.txt" &
  pid=$!
  if id=$(wait_window kvdesk-resize); then
    sleep 0.3
    xdotool windowsize "$id" 1000 600
    got=$(wait_geometry "$id" 1000x750)
    [ "$got" = "1000x750" ] || fail "resize: the client is $got, expected 1000x750"
    xdotool windowsize "$id" 1000 900
    got=$(wait_geometry "$id" 1200x900)
    [ "$got" = "1200x900" ] || fail "resize: the client is $got after the bottom edge, expected 1200x900"
    import -window "$id" "$work/resize/shot.png"
    shot=$(identify -format '%wx%h' "$work/resize/shot.png" 2>/dev/null)
    [ "$shot" = "1200x900" ] || fail "resize: the screenshot of the window is $shot"
    xdotool windowfocus --sync "$id"
    press q
  else
    fail "resize: no window appeared"
  fi
  wait $pid
fi

# 2. The close button asks first and "はい" ends the game normally. Where the desktop can show
# the box, Enter answers it; where it cannot, the box goes to standard error and takes its
# answer from --answers.
if make_game close "project WIDTH=320, HEIGHT=240, TITLE=\"kvdesk-close\"
$WAIT_FOR_Q"; then
  printf '%s\n' "はい" >"$work/close/answers.txt"
  "$kavori" --game "$work/close/game" --frames 3000 --answers "$work/close/answers.txt" \
    2>"$work/close/stderr.txt" &
  pid=$!
  if id=$(wait_window kvdesk-close); then
    sleep 0.3
    "$closer" "$id"
    for _ in $(seq 30); do
      kill -0 $pid 2>/dev/null || break
      box=$(xdotool search --name '^kvdesk-close$' 2>/dev/null | grep -v "^$id\$" | head -1)
      if [ -n "$box" ]; then
        sleep 0.3
        xdotool windowfocus --sync "$box"
        press Return
        break
      fi
      sleep 0.1
    done
  else
    fail "close: no window appeared"
  fi
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    fail "close: the engine still runs after the answer"
    kill $pid
  fi
  wait $pid
  status=$?
  [ $status -eq 0 ] || fail "close: the engine exited with $status after the answer, expected 0"
  if [ -z "${box:-}" ] && ! grep -q "終了します。よろしいですか？" "$work/close/stderr.txt"; then
    fail "close: neither a box nor the confirmation on standard error"
  fi
fi

# 3. A recorded run and its replay (headless, virtual clock) end with the same report.
if make_game journal "project WIDTH=320, HEIGHT=240, TITLE=\"kvdesk-journal\"
$WAIT_FOR_Q"; then
  "$kavori" --game "$work/journal/game" --frames 3000 --record "$work/journal/run.journal" \
    2>"$work/journal/recorded.txt" &
  pid=$!
  if id=$(wait_window kvdesk-journal); then
    sleep 0.3
    xdotool windowfocus --sync "$id"
    xdotool mousemove --window "$id" 100 50
    for _ in 1 2 3; do press a; done
    press q
  else
    fail "journal: no window appeared"
    kill $pid
  fi
  wait $pid
  recorded=$(grep -o 'の値 [0-9]* は' "$work/journal/recorded.txt")
  "$kavori" --game "$work/journal/game" --headless --virtual-clock --frames 3000 \
    --replay "$work/journal/run.journal" 2>"$work/journal/replayed.txt"
  replayed=$(grep -o 'の値 [0-9]* は' "$work/journal/replayed.txt")
  case "$recorded" in
    "の値 13100"*) ;;
    *) fail "journal: the recorded run reported '$recorded', expected 3 presses of A at x 100" ;;
  esac
  [ "$recorded" = "$replayed" ] || fail "journal: the replay reported '$replayed', the run '$recorded'"
fi

[ $failures -eq 0 ] && echo "all desktop cases passed"
exit $failures
