#!/usr/bin/env bash
# The engine on a real X server (xvfb-run, no X core fonts) with a window manager (openbox), as
# a player meets it: the resized window keeps the game's shape and the window manager knows its
# smallest size and shape; the close button asks "終了します。よろしいですか？" in a box of the
# engine's own, answered by its mnemonic keys; quick clicks and key taps count; Alt+Enter and
# F11 switch to full screen without the game seeing Enter; the error
# dialog appears and Enter ends it; a recorded run replays the same headless. Screenshots of
# the boxes and the full screen stay in WORK_DIR.
#   desktop_session.sh KAVORI KSASM X11_CLOSE_WINDOW WORK_DIR
# Exits 77 (skipped) when no X server or window manager can be started. Every wait is bounded:
# a window that does not come fails its case within seconds.
set -u
kavori=$1 ksasm=$2 closer=$3 work=$4

source "$(dirname "$0")/x_session.sh"
x_session 2048x1536 xvfb-run xdotool import openbox xprop -- "$@"

rm -rf "$work"
mkdir -p "$work/run" "$work/config"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
# Under the sanitizers, what the desktop's own libraries keep is not the engine's leak.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
start_window_manager "$work"

# make_game NAME SOURCE: a game folder $work/NAME/game from the source text.
make_game() {
  mkdir -p "$work/$1"
  printf 'include "system.kss"\n%s\n' "$2" >"$work/$1/$1.kss"
  "$ksasm" --pack "$work/$1/game/data.kpf" "$work/$1/$1.kss" || { fail "$1: ksasm"; return 1; }
}

# start NAME [ENGINE OPTIONS...]: plays the game in the background; $pid is the engine.
start() {
  local name=$1
  shift
  "$kavori" --game "$work/$name/game" --frames 100000 "$@" >"$work/$name/stdout.txt" 2>"$work/$name/stderr.txt" &
  pid=$!
}

# finish NAME WANTED_STATUS: waits up to 10 s for the engine to end, then kills it.
finish() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: the engine still runs"
    kill -9 "$pid"
  fi
  wait "$pid"
  local status=$?
  [ $status -eq "$2" ] || { fail "$1: the engine exited with $status, expected $2"; sed 's/^/  | /' "$work/$1/stderr.txt"; }
}

# gone ID: the window has closed (up to 5 s).
gone() {
  for _ in $(seq 50); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# tap ID KEY: the key tapped (down and up at once, as a fast typist or a tool does) through
# XTEST, as a keyboard's would reach the focused window, which is ID. (Events sent to a window
# directly all carry one time stamp, and SDL takes a release and a press of one time for a
# key's auto-repeat.)
tap() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] || focus "$1"
  xdotool key "$2"
  sleep 0.15
}
# focus ID: gives the window the keyboard focus; SDL takes a focus on X11 only 200 ms after the
# desktop gave it, so keys sent sooner would reach no window.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.4; }

# end_with_report ID: presses Q in the game's window, then Enter in the error dialog that
# reports what the game saw.
end_with_report() {
  focus "$1"
  tap "$1" q
  local dialog
  if dialog=$(window "KAVORI Debug Info."); then
    focus "$dialog"
    tap "$dialog" Return
  else
    fail "no error dialog with the report"
  fi
}

# Runs until the player presses Q, then reports what it saw through a range error.
WAIT_FOR_Q='*SYSTEM_START
LOOP
  IF KEY_Q > 0
    LOOP_BREAK N=1
  END
  WAIT PASSES=1
END
ARGS_ONLY_0 RANGE12=1000000000 + PRESSES_A * 100000000 + PRESSES_ENTER * 1000000 + MOUSE_X * 1000 + FRAME_COUNT % 1000'

# 1. Resizing: the right edge dragged to 1000 pixels makes the client 1000 x 750; the window
# manager is told the smallest size (a quarter of the shorter side) and the shape.
if make_game resize "project WIDTH=800, HEIGHT=600, TITLE=\"kvdesk-resize\", RESIZABLE=1
$WAIT_FOR_Q"; then
  start resize
  if id=$(window kvdesk-resize); then
    sleep 0.3
    hints=$(xprop -id "$id" WM_NORMAL_HINTS)
    grep -q "minimum size: 200 by 150" <<<"$hints" || fail "resize: no minimum size hint: $hints"
    grep -q "minimum aspect ratio: 800/600" <<<"$hints" || fail "resize: no aspect hint: $hints"
    xdotool windowsize "$id" 1000 600
    got=$(wait_size "$id" 1000x750)
    [ "$got" = "1000x750" ] || fail "resize: the client is $got, expected 1000x750"
    xdotool windowsize "$id" 1000 900
    # The window manager keeps the shape itself now (1000 x 750), or the engine does (1200 x 900).
    sleep 0.5
    got=$(geometry "$id")
    width=${got%x*} height=${got#*x}
    [ $((width * 3)) -eq $((height * 4)) ] || fail "resize: the client is $got after the bottom edge, not 4:3"
    end_with_report "$id"
  else
    fail "resize: no window appeared"
  fi
  finish resize 1
fi

# 2. The close button asks in the engine's own box, modal over the game; N keeps the game,
# Y ends it normally. The box is told on standard error too.
if make_game close "project WIDTH=320, HEIGHT=240, TITLE=\"kvdesk-close\"
$WAIT_FOR_Q"; then
  start close
  if id=$(window kvdesk-close); then
    sleep 0.3
    "$closer" "$id"
    if box=$(window kvdesk-close "$id"); then
      sleep 0.3
      import -window root "$work/close/box.png"
      transient=$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null)
      grep -q "window id" <<<"$transient" || fail "close: the box is not the game window's dialog"
      focus "$box"
      tap "$box" n
      gone "$box" || fail "close: N left the box open"
      sleep 0.3
      kill -0 "$pid" 2>/dev/null || fail "close: the game ended after N"
      "$closer" "$id"
      if box=$(window kvdesk-close "$id"); then
        focus "$box"
        tap "$box" y
      else
        fail "close: no box the second time"
      fi
    else
      fail "close: no box appeared"
    fi
  else
    fail "close: no window appeared"
  fi
  finish close 0
  grep -q "^\[message box\] caption: kvdesk-close$" "$work/close/stderr.txt" || fail "close: the box is not on standard error"
  grep -q "^answer: いいえ(N)$" "$work/close/stderr.txt" || fail "close: the first answer was not いいえ(N)"
  grep -q "^answer: はい(Y)$" "$work/close/stderr.txt" || fail "close: the second answer was not はい(Y)"
fi

# 3. Five quick clicks go through five messages, each waiting for its click.
messages=""
for n in 1 2 3 4 5; do messages+="> メッセージ $n"$'\n'"MESSAGE_END"$'\n'; done
if make_game clicks "project WIDTH=320, HEIGHT=240, TITLE=\"kvdesk-clicks\"
*SYSTEM_START
LAYER_SET PATH=\"msg\", FILE=\"\", KEY=30, WIDTH=300, HEIGHT=60
MESSAGE_SET LAYER=\"msg\", END_CLICK=1
$messages
END_PROGRAM"; then
  start clicks --texthook stdout
  if id=$(window kvdesk-clicks); then
    sleep 0.3
    xdotool mousemove --window "$id" 100 100
    for _ in 1 2 3 4 5; do xdotool click 1; sleep 0.25; done
  else
    fail "clicks: no window appeared"
  fi
  finish clicks 0
  shown=$(grep -c "^メッセージ" "$work/clicks/stdout.txt")
  [ "$shown" -eq 5 ] || fail "clicks: $shown of 5 messages were shown"
fi

# 4. Alt+Enter and F11 switch to full screen and back through the engine's own path, and the
# game never sees Enter. (The screenshot key is replayed headless: Xvfb's keyboard has no Print
# key of its own.)
if make_game fullscreen "project WIDTH=640, HEIGHT=480, TITLE=\"kvdesk-full\"
$WAIT_FOR_Q"; then
  start fullscreen
  if id=$(window kvdesk-full); then
    sleep 0.3
    focus "$id"
    tap "$id" alt+Return
    got=$(wait_size "$id" 2048x1536)
    [ "$got" = "2048x1536" ] || fail "fullscreen: Alt+Enter made the window $got, expected 2048x1536"
    sleep 0.3
    import -window root "$work/fullscreen/full.png"
    tap "$id" F11
    got=$(wait_size "$id" 640x480)
    [ "$got" = "640x480" ] || fail "fullscreen: F11 made the window $got, expected 640x480"
    end_with_report "$id"
  else
    fail "fullscreen: no window appeared"
  fi
  finish fullscreen 1
  grep -q "の値 1000...... は" "$work/fullscreen/stderr.txt" || fail "fullscreen: the game saw Enter"
fi

# 5. A fatal report shows the error dialog over the game; Enter presses 終了(&X).
if make_game error "project WIDTH=320, HEIGHT=240, TITLE=\"kvdesk-error\"
*SYSTEM_START
var int n
LET n = 1"; then
  start error
  if dialog=$(window "KAVORI Debug Info."); then
    sleep 0.3
    import -window root "$work/error/dialog.png"
    focus "$dialog"
    tap "$dialog" Return
  else
    fail "error: no error dialog appeared"
  fi
  finish error 1
  grep -q "^\[error dialog\] caption: KAVORI Debug Info.$" "$work/error/stderr.txt" || fail "error: the dialog is not on standard error"
fi

# 6. A recorded run (keys tapped, not held) and its replay (headless, virtual clock) end with
# the same report.
if make_game journal "project WIDTH=320, HEIGHT=240, TITLE=\"kvdesk-journal\"
$WAIT_FOR_Q"; then
  start journal --record "$work/journal/run.journal"
  if id=$(window kvdesk-journal); then
    sleep 0.3
    focus "$id"
    xdotool mousemove --window "$id" 100 50
    sleep 0.2
    for _ in 1 2 3; do tap "$id" a; done
    end_with_report "$id"
  else
    fail "journal: no window appeared"
  fi
  finish journal 1
  recorded=$(grep -o 'の値 [0-9]* は' "$work/journal/stderr.txt" | head -1)
  timeout 60 "$kavori" --game "$work/journal/game" --headless --virtual-clock --frames 100000 \
    --replay "$work/journal/run.journal" 2>"$work/journal/replayed.txt"
  replayed=$(grep -o 'の値 [0-9]* は' "$work/journal/replayed.txt" | head -1)
  case "$recorded" in
    "の値 1300100"???" は") ;;
    *) fail "journal: the recorded run reported '$recorded', expected 3 presses of A at x 100" ;;
  esac
  [ "$recorded" = "$replayed" ] || fail "journal: the replay reported '$replayed', the run '$recorded'"
fi

[ $failures -eq 0 ] && echo "all desktop cases passed"
exit $failures
