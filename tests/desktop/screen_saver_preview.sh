#!/usr/bin/env bash
# A screen-saver build's "/p N" on a real X server (the caller starts one, e.g. xvfb-run): the
# preview bitmap appears unscaled at the top left of the window the desktop hands over, on the
# window class's black, comes back after the window was hidden and shown again, and the
# preview ends with code 0 once the desktop destroys its window.
#   screen_saver_preview.sh KAVORI KSASM KPF X11_PREVIEW_HOST DIR
set -u
kavori=$1 ksasm=$2 kpf=$3 host=$4 dir=$5
rm -rf "$dir"
mkdir -p "$dir/run"
chmod 700 "$dir/run"
export XDG_RUNTIME_DIR=$dir/run
saver="" host_pid=""
cleanup() {
  [ -n "$saver" ] && kill "$saver" 2>/dev/null
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  exec 3>&- 2>/dev/null
}
trap cleanup EXIT

printf '*SYSTEM_START\nEND_PROGRAM\n' >"$dir/game.kss"
"$ksasm" --pack "$dir/game.kpf" "$dir/game.kss" || exit 1
convert -size 40x30 xc:'#3060a0' -type TrueColor BMP3:"$dir/preview.bmp" || exit 1
"$kpf" bundle "$kavori" "$dir/saver" --pack "$dir/game.kpf" --preview "$dir/preview.bmp" >/dev/null || exit 1

openbox >/dev/null 2>&1 &
mkfifo "$dir/host_input"
"$host" <"$dir/host_input" >"$dir/host_id" &
host_pid=$!
exec 3>"$dir/host_input"
for _ in $(seq 1 100); do [ -s "$dir/host_id" ] && break; sleep 0.05; done
id=$(cat "$dir/host_id")
[ -n "$id" ] || { echo "FAIL the preview host opened no window"; exit 1; }
sleep 0.5

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$dir/saver" /p "$id" 2>"$dir/stderr.txt" &
saver=$!

# The colour at (x, y) of the client area of the host's window, as the screen shows it.
colour_at() {
  local left top
  left=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  top=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  import -window root "$dir/$3.png"
  convert "$dir/$3.png" -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}
failures=0
expect_colour() {  # x y shot expected what
  local got
  got=$(colour_at "$1" "$2" "$3")
  if [ "$got" != "$4" ]; then
    echo "FAIL $5: $got at $1,$2 (see $dir/$3.png)"; failures=$((failures + 1))
  else
    echo "ok $5"
  fi
}

sleep 1
expect_colour 5 5 shown "#3060A0" "the preview at the window's top left"
expect_colour 39 29 shown "#3060A0" "the preview unscaled, to its last pixel"
expect_colour 60 60 shown "#000000" "black around the preview"
xdotool windowunmap "$id"
sleep 0.3
xdotool windowmap "$id"
sleep 0.6
expect_colour 5 5 again "#3060A0" "the preview drawn again after the window came back"

echo quit >&3
exec 3>&-
for _ in $(seq 1 60); do kill -0 "$saver" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$saver" 2>/dev/null; then
  echo "FAIL the preview goes on after its window was destroyed"; failures=$((failures + 1))
else
  wait "$saver"
  code=$?
  saver=""
  if [ $code -ne 0 ]; then
    echo "FAIL the preview ended with $code"; cat "$dir/stderr.txt"; failures=$((failures + 1))
  else
    echo "ok the preview ends with its window"
  fi
fi
exit $failures
