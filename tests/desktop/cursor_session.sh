#!/usr/bin/env bash
# CURSOR on a real X server with a window manager (xvfb-run, openbox), the cursor read back
# from the server through XFixes (x11_cursor_image): each standard shape is the X cursor
# font's shape that stands for it; a cursor made from a layer's pixels has the layer's size,
# pixels and hot spot (kept inside the picture); hiding and showing again, by the command and
# automatically after a key (and back with the pointer); a warp to a game point.
#   cursor_session.sh KAVORI KSASM KPF IMAGES X11_CURSOR_IMAGE WORK_DIR
# The game takes one step of the list below at each press of N and names it in its title.
# Exits 77 (skipped) when no X server or window manager can be started. Every wait is bounded.
set -u
kavori=$1 ksasm=$2 kpf=$3 images=$4 probe=$5 work=$6

source "$(dirname "$0")/x_session.sh"
x_session 1024x768 xvfb-run xdotool convert compare openbox xprop xwininfo -- "$@"

rm -rf "$work"
mkdir -p "$work/run" "$work/game" "$work/no-cursor-themes"
chmod 700 "$work/run"
# No cursor theme: the shapes are the core cursor font's, the same in the engine and the probe.
export XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy XCURSOR_PATH=$work/no-cursor-themes
unset DBUS_SESSION_BUS_ADDRESS
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start_window_manager "$work"

# Step n of the list: the CURSOR arguments it gives. Steps 1 to 14 are the standard shapes.
shapes=(1 2 3 4 5 6 7 8 9 10 11 12 13 99)
steps=()
for shape in "${shapes[@]}"; do steps+=("SHAPE=$shape"); done
steps+=(
  'LAYER="cur.2", HOT_X=5, HOT_Y=7'   # 15 a cursor from the layer
  'MODE=0'                            # 16 hidden
  'MODE=2'                            # 17 shown again
  'LAYER="cur.2", HOT_X=100, HOT_Y=-4' # 18 a hot spot outside the picture
  'SHAPE=3'                           # 19 a standard shape after the layer's
  'MODE=1, DELAY=300'                 # 20 hidden 300 ms after a key, shown by the pointer
  'X=100, Y=50'                       # 21 the pointer to a game point
)
{
  echo 'include "system.kss"'
  echo 'project WIDTH=320, HEIGHT=240, TITLE="kvcursor-0"'
  echo 'var int step'
  echo '*SYSTEM_START'
  echo 'LAYER_SET PATH="bg", INDEX=1, FILE="sky.png"'
  echo 'LAYER_SET PATH="cur", INDEX=2, FILE="tile.png", WIDTH=24, HEIGHT=20, VISIBLE=0'
  echo 'CURSOR MODE=2'
  echo 'LOOP'
  echo '  IF PRESSES_N != step'
  echo '    LET step = PRESSES_N'
  for i in "${!steps[@]}"; do
    [ "$i" -eq 0 ] && echo "    IF step == 1" || echo "    ELSEIF step == $((i + 1))"
    echo "      CURSOR ${steps[$i]}"
  done
  echo '    END'
  echo '    WINDOW_SET WINDOW=0, TITLE="kvcursor-" + str(step)'
  echo '  END'
  echo '  IF KEY_Q > 0'
  echo '    LOOP_BREAK N=1'
  echo '  END'
  echo '  WAIT PASSES=1'
  echo 'END'
  echo 'END_PROGRAM'
} >"$work/cursor.kss"
bash "$(dirname "$0")/../e2e/layers/pack_scene_images.sh" "$images" "$kpf" "$work/game" || { echo "the images were not made"; exit 1; }
"$ksasm" --pack "$work/game/data.kpf" "$work/cursor.kss" || { echo "ksasm failed"; exit 1; }

# The X cursor font's shape for each standard shape (SDL's system cursors on X11): SDL has no
# up arrow (4 is the vertical sizing arrow) and no help cursor (13 is the arrow), and its
# arrow with the busy sign is the watch.
fonts=(xterm watch tcross sb_v_double_arrow top_left_corner top_right_corner sb_h_double_arrow
       sb_v_double_arrow fleur pirate hand2 watch left_ptr left_ptr)
declare -A reference
for name in $(printf '%s\n' "${fonts[@]}" | sort -u); do
  reference[$name]=$("$probe" font "$name") || { echo "the X server does not show the font cursor $name"; exit 1; }
  echo "font cursor $name: ${reference[$name]}"
done

# shown_now [OUT.pam]: the cursor the server shows now.
shown_now() { "$probe" shown "$@"; }
# expect STEP WANTED: the cursor's description matches WANTED (a glob) within 2 s.
expect() {
  local got=""
  for _ in $(seq 40); do
    got=$(shown_now)
    [[ $got == $2 ]] && return 0
    sleep 0.05
  done
  fail "step $1: the cursor is '$got', expected '$2'"
}
hidden='* 0 *'  # no pixel that is not transparent
# step N: presses N and waits for the game to have taken step N.
step() {
  xdotool keydown n
  sleep 0.1
  xdotool keyup n
  window "kvcursor-$1" >/dev/null || fail "step $1 was not taken: the title is $(xdotool getwindowname "$id")"
}

"$kavori" --game "$work/game" --frames 100000 >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
if id=$(window kvcursor-0); then
  xdotool windowmove "$id" 100 100
  sleep 0.3
  xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool mousemove --window "$id" 60 60
  sleep 0.4
  arrow=$(shown_now)
  [ "$arrow" = "${reference[left_ptr]}" ] || fail "the game's window shows '$arrow', not the arrow '${reference[left_ptr]}'"

  # 1 to 14: the standard shapes.
  for i in "${!shapes[@]}"; do
    step $((i + 1))
    expect "$((i + 1)) (shape ${shapes[$i]})" "${reference[${fonts[$i]}]}"
  done

  # 15: the layer's 24 x 20 pixels with the hot spot at 5, 7.
  step 15
  expect 15 '24x20+5+7 480 *'
  layer=$(shown_now "$work/layer_cursor.pam")
  convert "$work/game/../images/tile.png" -crop 24x20+0+0 +repage -alpha off "$work/tile_corner.png"
  convert "$work/layer_cursor.pam" -alpha off "$work/layer_cursor.png"
  compare -metric AE "$work/layer_cursor.png" "$work/tile_corner.png" null: 2>"$work/ae.txt" ||
    fail "step 15: the layer cursor's pixels differ from the layer's in $(cat "$work/ae.txt") pixels"

  # 16, 17: hidden, then shown again as it was.
  step 16
  expect 16 "$hidden"
  step 17
  expect 17 "$layer"

  # 18: a hot spot outside the picture is kept inside it.
  step 18
  expect 18 "24x20+23+0 480 $(cut -d' ' -f3 <<<"$layer")"

  # 19: a standard shape replaces the layer's cursor.
  step 19
  expect 19 "${reference[tcross]}"

  # 20: automatic hiding after 300 ms of a key held; the pointer brings the cursor back.
  step 20
  xdotool keydown a
  sleep 0.5
  xdotool keyup a
  expect "20 (after a key)" "$hidden"
  xdotool mousemove_relative 5 5
  expect "20 (after the pointer moved)" "${reference[tcross]}"

  # 21: the pointer goes to the game point 100, 50 of the window's client.
  step 21
  read -r left top < <(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
  at=""
  for _ in $(seq 20); do
    at=$(xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1,\2/p')
    [ "$at" = "$((left + 100)),$((top + 50))" ] && break
    sleep 0.05
  done
  [ "$at" = "$((left + 100)),$((top + 50))" ] || fail "step 21: the pointer is at $at, expected $((left + 100)),$((top + 50))"

  xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool keydown q
  sleep 0.2
  xdotool keyup q
else
  fail "no window appeared"
fi
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  fail "the game did not end"
  kill -9 "$pid"
fi
wait "$pid"
status=$?
[ $status -eq 0 ] || { fail "the engine exited with $status"; sed 's/^/  | /' "$work/stderr.txt"; }

[ $failures -eq 0 ] && echo "all cursor cases passed"
exit $failures
