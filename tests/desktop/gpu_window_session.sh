#!/usr/bin/env bash
# The GPU layer path in real windows on an X server (xvfb-run, whose GL is Mesa's llvmpipe)
# with a window manager (openbox): games that ship the stand-in model library draw texture
# layers and a model through SDL's GL context; what the screen shows of the window (import
# -window root) is the engine's own screenshot, and that is the reviewed golden picture. The
# same on OpenGL ES through SDL and with frames on a thread of their own. F11 there and back
# leaves the picture as it was: in shader mode the device stays (full screen keeps the
# desktop's resolution); in GPU drawing leaving full screen makes the device anew through SDL.
# Screenshots stay in WORK_DIR.
#   gpu_window_session.sh KAVORI KSASM KPF IMAGES LIBKSEMOTE LIBEMOTEDRIVER KSMODEL SOURCE_DIR WORK_DIR
# SOURCE_DIR is the repository's tests folder (the GPU scenes and the golden pictures). Exits 77
# (skipped) when no X server or window manager can be started. Every wait is bounded.
set -u
kavori=$1 ksasm=$2 kpf=$3 images=$4 ksemote=$5 driver=$6 ksmodel=$7 tests=$8 work=$9

source "$(dirname "$0")/x_session.sh"
x_session 1024x768 xvfb-run xdotool import convert openbox xprop xwininfo -- "$@"

rm -rf "$work"
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
unset DBUS_SESSION_BUS_ADDRESS KAVORI_GPU
# The desktop's libraries (libdbus, the GL drivers SDL loads) keep memory for the life of the
# process; the engine's own leaks are checked by the headless GPU scenes.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start_window_manager "$work"

# The scenes' ending is replaced by a loop that keeps the window until the player presses Q;
# each press of R moves the background there and back, which asks for a GPU frame.
HOLD='var int redraws
LOOP
  IF PRESSES_R != redraws
    LET redraws = PRESSES_R
    LAYER_SET PATH="bg", INDEX=1, X+=1
    LAYER_SET PATH="bg", INDEX=1, X-=1
  END
  IF KEY_Q > 0
    LOOP_BREAK N=1
  END
  WAIT PASSES=1
END
END_PROGRAM'

# make_game CASE SCENE [MORE SOURCES...]: $work/CASE/game with the scene held open.
make_game() {
  local name=$1 scene=$2
  shift 2
  local dir=$work/$name
  mkdir -p "$dir/game"
  bash "$tests/e2e/gpu/prepare_game.sh" gpu "$images" "$kpf" "$ksemote" "$driver" "$ksmodel" "$dir/game" >/dev/null ||
    { fail "$name: the game's files were not made"; return 1; }
  [ "$(tail -n 1 "$tests/e2e/gpu/$scene.kss")" = END_PROGRAM ] || { fail "$name: $scene.kss does not end with END_PROGRAM"; return 1; }
  { sed '$d' "$tests/e2e/gpu/$scene.kss"; echo "$HOLD"; } >"$dir/$scene.kss"
  "$ksasm" --pack "$dir/game/data.kpf" "$dir/$scene.kss" "$@" || { fail "$name: ksasm"; return 1; }
}

# wait_file FILE: the file exists (up to 10 s).
wait_file() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# wait_line FILE PATTERN COUNT: the file holds COUNT lines that match (up to 10 s).
wait_line() {
  for _ in $(seq 100); do
    [ "$(grep -c -e "$2" "$1")" -ge "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

# client_area ID: where the window's client is on the screen, WxH+X+Y.
client_area() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}'; }

# on_screen NAME ID: the window's client lies wholly on the 1024 x 768 screen.
on_screen() {
  local area size x y
  area=$(client_area "$2")
  size=${area%%+*} x=$(cut -d+ -f2 <<<"$area") y=$(cut -d+ -f3 <<<"$area")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + ${size%x*})) -le 1024 ] && [ $((y + ${size#*x})) -le 768 ] ||
    fail "$1: the window's client at $area is not wholly on the screen"
}

# shoot ID FILE: the screen as it is, cut to the window's client.
shoot() {
  import -window root "$work/screen.png" && convert "$work/screen.png" -crop "$(client_area "$1")" +repage "$2"
}

# same NAME PICTURE REFERENCE [--within-two]: the pictures are equal (a channel may differ by
# two steps with --within-two: another GL's rounding).
same() {
  local name=$1 picture=$2 reference=$3
  shift 3
  "$images" compare "$picture" "$reference" --never-update "$@" 2>"$work/compare.txt" ||
    fail "$name: $(basename "$picture") differs from $(basename "$reference"): $(cat "$work/compare.txt")"
}

# quit NAME ID: Q (held for a few frames) ends the game; it must end normally within 10 s.
quit() {
  xdotool windowfocus --sync "$2" 2>/dev/null
  sleep 0.3
  xdotool keydown q
  sleep 0.2
  xdotool keyup q
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: the game did not end"
    kill -9 "$pid"
  fi
  wait "$pid"
  local status=$?
  [ $status -eq 0 ] || { fail "$1: the engine exited with $status"; sed 's/^/  | /' "$work/$1/stderr.txt"; }
}

# scene CASE SCENE TITLE CONTEXT [MORE SOURCES...]: the scene in its window drawn with the
# context named (e.g. "OpenGL 3.3 core through SDL"); the window on the screen shows the engine's
# screenshot, which is the golden picture. Leaves the engine running ($pid, window $id).
scene() {
  local name=$1 scene=$2 title=$3 context=$4
  shift 4
  make_game "$name" "$scene" "$@" || return 1
  local dir=$work/$name
  "$kavori" --game "$dir/game" --frames 100000 --screenshot "$dir/shot.png@5" >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
  pid=$!
  if ! id=$(window "$title"); then
    fail "$name: no window appeared"
    kill -9 "$pid"
    wait "$pid"
    sed 's/^/  | /' "$dir/stderr.txt"
    return 1
  fi
  wait_file "$dir/shot.png" || fail "$name: no screenshot"
  on_screen "$name" "$id"
  grep -q "^kavori: the GPU draws with $context\$" "$dir/stderr.txt" ||
    fail "$name: not drawn with $context: $(grep 'GPU' "$dir/stderr.txt")"
  sleep 0.5
  shoot "$id" "$dir/window.png"
  same "$name" "$dir/shot.png" "$tests/golden/gpu_$scene.png" --within-two
  same "$name" "$dir/window.png" "$dir/shot.png"
}

# 1. Texture layers through SDL's OpenGL 3.3 core context, the first attempt.
scene texture_layers texture_layers "gpu texture layers" "OpenGL 3.3 core through SDL" && quit texture_layers "$id"

# 2. The same through SDL's OpenGL ES 3.0 context.
KAVORI_GPU=gles scene texture_layers_gles texture_layers "gpu texture layers" "OpenGL ES 3.0 through SDL" &&
  quit texture_layers_gles "$id"

# 3. Frames on a thread of their own take SDL's context from the start-up.
scene texture_layers_threaded texture_layers "gpu texture layers" "OpenGL 3.3 core through SDL" \
  "$tests/e2e/threaded_frames.kss" && quit texture_layers_threaded "$id"

# 4. A character model drawn by the library with SDL's context.
scene model model "gpu model" "OpenGL 3.3 core through SDL" && quit model "$id"

# switch_twice CASE: F11 switches the window to full screen (at the desktop's resolution)
# and back, and R asks for a GPU frame; the window then shows its first picture again.
switch_twice() {
  local dir=$work/$1 got
  xdotool windowfocus --sync "$id" 2>/dev/null
  sleep 0.4
  xdotool key F11
  got=$(wait_size "$id" 1024x768)
  [ "$got" = 1024x768 ] || fail "$1: F11 made the window $got, expected 1024x768"
  sleep 0.3
  shoot "$id" "$dir/full.png"
  xdotool key F11
  got=$(wait_size "$id" 640x480)
  [ "$got" = 640x480 ] || fail "$1: F11 again made the window $got, expected 640x480"
  xdotool keydown r
  sleep 0.2
  xdotool keyup r
  sleep 0.5
  shoot "$id" "$dir/after.png"
  same "$1" "$dir/after.png" "$dir/shot.png"
}

# 5. In shader mode full screen keeps the desktop's resolution, so the device stays.
if scene full_screen texture_layers "gpu texture layers" "OpenGL 3.3 core through SDL"; then
  switch_twice full_screen
  ! grep -q "made anew" "$work/full_screen/stderr.txt" || fail "full_screen: the device was made anew"
  quit full_screen "$id"
fi

# 6. GPU drawing (drawing method 0 of an all-zero kscfg.dat, no model library: every layer on
# the CPU) changes the resolution in full screen: leaving it makes the device anew through SDL.
if make_game gpu_drawing cpu_equal && head -c 128 /dev/zero >"$work/gpu_drawing/game/kscfg.dat"; then
  dir=$work/gpu_drawing
  rm -f "$dir/game/libksemote.so" "$dir/game/libemotedriver.so"
  "$kavori" --game "$dir/game" --frames 100000 --screenshot "$dir/shot.png@5" >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
  pid=$!
  if id=$(window "gpu cpu equal") && wait_file "$dir/shot.png"; then
    on_screen gpu_drawing "$id"
    switch_twice gpu_drawing
    wait_line "$dir/stderr.txt" "^kavori: the display mode changed; the GPU device is made anew$" 1 ||
      fail "gpu_drawing: the device was not made anew"
    wait_line "$dir/stderr.txt" "^kavori: the GPU draws with OpenGL 3.3 core through SDL$" 2 ||
      fail "gpu_drawing: the device is not drawn through SDL twice: $(grep GPU "$dir/stderr.txt")"
    ! grep -q "GPU描画" "$dir/stderr.txt" || fail "gpu_drawing: the engine fell back to the CPU"
    quit gpu_drawing "$id"
  else
    fail "gpu_drawing: no window or no screenshot"
    kill -9 "$pid"
    wait "$pid"
  fi
fi

[ $failures -eq 0 ] && echo "all GPU window cases passed"
exit $failures
