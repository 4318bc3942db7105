#!/usr/bin/env bash
# A layer scene in a real window: the game runs on the X server of $DISPLAY (the caller starts
# one, e.g. xvfb-run) in real time; its screenshot and its window as captured from the screen
# must both hold the golden picture's pixels.
#
#   run_window_scene.sh --ksasm K --kpf P --kavori E --images TOOL --dir D --frame N --golden G
#                       -- SOURCE
set -u
ksasm="" kpf="" kavori="" images="" dir="" frame=2 golden=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --ksasm) ksasm=$2; shift 2 ;;
    --kpf) kpf=$2; shift 2 ;;
    --kavori) kavori=$2; shift 2 ;;
    --images) images=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --frame) frame=$2; shift 2 ;;
    --golden) golden=$2; shift 2 ;;
    *) echo "run_window_scene.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shift
source=$1

rm -rf "$dir"
mkdir -p "$dir/game" "$dir/run"
chmod 700 "$dir/run"
export XDG_RUNTIME_DIR=$dir/run
bash "$(dirname "$0")/pack_scene_images.sh" "$images" "$kpf" "$dir/game" || { echo "the images were not made"; exit 1; }
"$ksasm" --pack "$dir/game/data.kpf" "$source" || { echo "ksasm failed"; exit 1; }

# The scene waits a few seconds of real time, long enough to find its window and look at it.
# The desktop's libraries (libdbus, the X drivers SDL loads and unloads) keep memory for the
# life of the process; the engine's own leaks are checked by the headless scenes.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
  "$kavori" --game "$dir/game" --frames 2000 --screenshot "$dir/shot.png@$frame" \
  >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
engine=$!
id=$(xdotool search --sync --onlyvisible --name "layer scene" 2>/dev/null | head -n 1)
sleep 1
[ -n "$id" ] && import -window "$id" "$dir/window.png" 2>>"$dir/stderr.txt"
wait $engine
status=$?
if [ $status -ne 0 ]; then
  echo "the engine exited with $status; standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
[ -f "$dir/window.png" ] || { echo "the game's window was not found on the screen"; exit 1; }
"$images" compare "$dir/shot.png" "$golden" || exit 1
"$images" compare "$dir/window.png" "$golden" --never-update || { echo "the window on the screen differs"; exit 1; }
