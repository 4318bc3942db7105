#!/usr/bin/env bash
# The dialogs on a real X server (xvfb-run): xdotool types into the input dialog (within its
# limit) and presses OK with Tab and Space, cancels the comment dialog with Escape and
# confirms a new comment with Enter; the saved results are compared with the expected file.
#   desktop_dialogs.sh KAVORI KSASM KSDUMP SOURCE_DIR WORK_DIR
# Exits 77 (skipped) when no X server can be started.
set -u
kavori=$1 ksasm=$2 ksdump=$3 source=$4 work=$5

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool is missing: skipped"
  exit 77
fi
if [ -z "${KV_IN_XVFB:-}" ]; then
  export KV_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "no X server: skipped"; exit 77; }

rm -rf "$work"
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
# Under the sanitizers, what the desktop's own libraries keep is not the engine's leak. The
# input method modules that text input loads are unloaded before the leak check, so what they
# keep cannot be named in a suppression: this run leaves leaks to the headless runs, which
# check the same engine.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$ksasm" --pack "$work/game/data.kpf" "$source/desktop_dialogs.kss" || { echo "ksasm failed"; exit 1; }

# wait_window TITLE: the id of the first window of that title (up to 10 s). The titles are
# compared here, since xdotool's own search does not match Japanese titles in every locale.
wait_window() {
  for _ in $(seq 100); do
    local id
    for id in $(xdotool search --name . 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# gone ID: waits until the window has closed (up to 10 s).
gone() {
  for _ in $(seq 100); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
# The keys go to the focused window through XTEST, as a keyboard's would (events sent to a
# window directly are not all taken as text).
focus() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.2; }
keys() { focus "$1"; shift; xdotool key --delay 50 "$@" 2>/dev/null; sleep 0.2; }
# type_text ID TEXT: typed as keys. Only characters of the keyboard: xdotool types any other
# by mapping a spare key code to it for a moment, which races with the engine reading it.
type_text() { focus "$1"; xdotool type --delay 60 "$2" 2>/dev/null; sleep 0.3; }

"$kavori" --game "$work/game" --virtual-clock --frames 100000 >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
ok=1
if id=$(wait_window kvtext-input); then
  sleep 0.3
  keys "$id" BackSpace BackSpace
  type_text "$id" "Hanako12345"
  keys "$id" Tab space
  gone "$id" || { echo "the input dialog stayed open"; ok=0; }
else
  echo "no input dialog"; ok=0
fi
for step in cancel confirm; do
  if id=$(wait_window "コメント編集"); then
    sleep 0.3
    if [ $step = cancel ]; then
      type_text "$id" "gone"
      keys "$id" Escape
    else
      for _ in $(seq 7); do keys "$id" BackSpace; done
      type_text "$id" "good game"
      keys "$id" Return
    fi
    gone "$id" || { echo "the comment dialog stayed open ($step)"; ok=0; }
  else
    echo "no comment dialog ($step)"; ok=0
  fi
done
[ $ok -eq 1 ] || kill "$pid" 2>/dev/null
wait "$pid"
status=$?
[ $status -eq 0 ] || { echo "the engine exited with $status"; ok=0; }
if [ $ok -eq 1 ]; then
  bash "$(dirname "$0")/../compare_saved_results.sh" "$ksdump" "$work/game/save/results.sd" \
    "$source/desktop_dialogs.expect" "$work" || ok=0
fi
if [ $ok -eq 0 ]; then
  echo "standard error of the engine:"
  cat "$work/stderr.txt"
  exit 1
fi
exit 0
