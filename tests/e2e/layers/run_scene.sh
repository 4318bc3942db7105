#!/usr/bin/env bash
# One layer scene: the scene's images are written and packed, the script assembled into a
# pack, and the game run with a screenshot at the given frame; the screenshot must hold the
# golden picture's pixels exactly.
#
#   run_scene.sh --ksasm K --kpf P --kavori E --images TOOL --dir D --frame N --golden G
#                [--window] -- SOURCE
#
# Headless by default, under the virtual clock. With --window the game runs in a real window
# on the X server of $DISPLAY (the caller starts one, e.g. xvfb-run), in real time, and the
# window's contents on the screen must match the golden picture as well.
# KAVORI_UPDATE_GOLDEN=1 copies the screenshot over the golden picture instead of comparing.
set -u
ksasm="" kpf="" kavori="" images="" dir="" frame=2 golden="" window=0
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --ksasm) ksasm=$2; shift 2 ;;
    --kpf) kpf=$2; shift 2 ;;
    --kavori) kavori=$2; shift 2 ;;
    --images) images=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --frame) frame=$2; shift 2 ;;
    --golden) golden=$2; shift 2 ;;
    --window) window=1; shift ;;
    *) echo "run_scene.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shift
source=$1

rm -rf "$dir"
mkdir -p "$dir/game" "$dir/images" "$dir/run"
chmod 700 "$dir/run"
export XDG_RUNTIME_DIR=$dir/run
"$images" write "$dir/images" || { echo "the scene images could not be written"; exit 1; }
(cd "$dir/images" && "$kpf" create "$dir/game/images.kpf" . >/dev/null) || { echo "kpf failed"; exit 1; }
"$ksasm" --pack "$dir/game/data.kpf" "$source" || { echo "ksasm failed"; exit 1; }

shot=$dir/shot.png
if [ $window -eq 0 ]; then
  SDL_AUDIODRIVER=dummy "$kavori" --game "$dir/game" --headless --virtual-clock --frames 600 \
    --screenshot "$shot@$frame" >"$dir/stdout.txt" 2>"$dir/stderr.txt"
  status=$?
else
  # The scene waits a few seconds of real time, long enough to find its window and look at it.
  # The desktop's libraries (libdbus, the X drivers SDL loads and unloads) keep memory for the
  # life of the process; the engine's own leaks are checked by the headless scenes.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy "$kavori" --game "$dir/game" --frames 2000 --screenshot "$shot@$frame" \
    >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
  engine=$!
  id=$(xdotool search --sync --onlyvisible --name "layer scene" 2>/dev/null | head -n 1)
  sleep 1
  [ -n "$id" ] && import -window "$id" "$dir/window.png" 2>>"$dir/stderr.txt"
  wait $engine
  status=$?
fi
if [ $status -ne 0 ]; then
  echo "the engine exited with $status; standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
[ -f "$shot" ] || { echo "no screenshot was written"; cat "$dir/stderr.txt"; exit 1; }

if [ "${KAVORI_UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$shot" "$golden"
  echo "updated $golden"
  exit 0
fi
"$images" compare "$shot" "$golden" || { echo "the screenshot differs from $golden"; exit 1; }
if [ $window -eq 1 ]; then
  [ -f "$dir/window.png" ] || { echo "the game's window was not found on the screen"; exit 1; }
  "$images" compare "$dir/window.png" "$golden" || { echo "the window on the screen differs from $golden"; exit 1; }
fi
exit 0
