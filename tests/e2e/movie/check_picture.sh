#!/usr/bin/env bash
# check_picture.sh CHECKER DIR CLIP FRAME [X Y W H]: the screenshot DIR/shot.png, taken at the
# end of engine frame FRAME of a movie started on frame 1 at 60 frames a second, shows the
# picture of CLIP that was due then, decoded by ffmpeg and scaled to W x H at X, Y (the whole
# game screen when not given) as the engine scales, over a black screen.
set -euo pipefail
checker=$1 dir=$2 clip=$3 frame=$4
x=${5:-0} y=${6:-0} w=${7:-320} h=${8:-240}
file=$dir/game/$clip
# The movie's clock counts from the start of the first stream; its pictures from theirs.
read -r first start <<<"$(ffprobe -v error -select_streams v:0 -show_entries stream=start_time:format=start_time \
  -of default=nw=1:nk=1 "$file" | tr '\n' ' ')"
# Frames 1..FRAME have run when the screenshot is taken: the pacing's FRAME periods, in 16.16
# milliseconds of 65536000 / 60 each.
index=$(awk -v f="$frame" -v a="$first" -v s="$start" \
  'BEGIN { t = int(f * int(65536000 / 60) / 65536) / 1000 - (a - s); printf "%d", t / 0.04 + 1e-9 }')
size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$file")
ffmpeg -hide_banner -loglevel error -y -i "$file" -vf "select=eq(n\\,$index)" -frames:v 1 -f rawvideo -pix_fmt bgra \
  "$dir/reference.raw"
exec "$checker" picture "$dir/shot.png" "$dir/reference.raw" "${size%x*}" "${size#*x}" "$x" "$y" "$w" "$h"
