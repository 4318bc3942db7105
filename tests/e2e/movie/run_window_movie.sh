#!/usr/bin/env bash
# A movie in a real window: the game runs on the X server of $DISPLAY (xvfb-run starts one)
# with a window manager, in real time; the screen, photographed while the movie plays, shows
# the movie's green inside its rectangle of the window and the black game screen around it.
#
#   run_window_movie.sh KSASM KAVORI DIR SOURCE
set -u
ksasm=$1 kavori=$2 dir=$3 source=$4
rm -rf "$dir"
mkdir -p "$dir/game" "$dir/run"
chmod 700 "$dir/run"
export XDG_RUNTIME_DIR=$dir/run
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "color=c=0x30D050:size=160x120:rate=25:duration=6" \
  -c:v mpeg1video -q:v 2 -f mpeg "$dir/game/green.mpg" || { echo "ffmpeg failed"; exit 1; }
"$ksasm" --pack "$dir/game/data.kpf" "$source" || { echo "ksasm failed"; exit 1; }
openbox >"$dir/openbox.txt" 2>&1 &
wm=$!
sleep 0.5
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
  "$kavori" --game "$dir/game" --frames 2000 >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
engine=$!
id=$(timeout 10 xdotool search --sync --onlyvisible --name "movie window" 2>/dev/null | head -n 1)
sleep 1.5
[ -n "$id" ] && import -window root "$dir/screen.png" 2>>"$dir/stderr.txt"
wait $engine
status=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
if [ $status -ne 0 ]; then
  echo "the engine exited with $status; standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
[ -f "$dir/screen.png" ] || { echo "the game's window was not found on the screen"; exit 1; }
pixel() { convert "$dir/screen.png" -format "%[pixel:p{$1,$2}]" info:; }
# The movie's green, found on the screen: a 160 x 120 rectangle.
read -r w h left top <<<"$(convert "$dir/screen.png" -fuzz 12% -fill black +opaque '#30D050' -fill white -opaque '#30D050' \
  -trim -format '%w %h %X %Y' info:)"
left=${left#+} top=${top#+}
failed=0
[ "$w" = 160 ] && [ "$h" = 120 ] || { echo "the movie on the screen is ${w}x${h}, not 160x120"; failed=1; }
# Around it the black game screen: 80 pixels to its left and right, 60 above and below.
for point in "-40 60" "200 60" "80 -30" "80 150" "-75 -55" "235 175"; do
  read -r x y <<<"$point"
  got=$(pixel $((left + x)) $((top + y)))
  [ "$got" = "srgb(0,0,0)" ] || { echo "the game screen at $x, $y from the movie is $got, not black"; failed=1; }
done
exit $failed
