#!/usr/bin/env bash
# movie_bench.sh BUILD_DIR: 1080p30 H.264 and 720p MPEG-2 clips (ten seconds, made here by
# ffmpeg from its test picture and a tone), each measured by movie_playback (decode, convert
# and present per picture; CPU use and dropped pictures when played in real time) beside
# `ffmpeg -benchmark -i FILE -f null -` on the same file, in one run, both on two cores.
set -euo pipefail
build=$1
tool=$build/bench/movie/movie_playback
work=$build/bench/movie/clips
mkdir -p "$work"
make_clip() {
  local out=$1 size=$2 rate=$3
  shift 3
  [ -f "$work/$out" ] && return
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=$size:rate=$rate:duration=10" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=10" -ac 2 "$@" "$work/$out"
}
make_clip h264_1080p30.mp4 1920x1080 30 -c:v libx264 -preset medium -pix_fmt yuv420p -b:v 8M -c:a aac
make_clip mpeg2_720p30.mpg 1280x720 30 -c:v mpeg2video -b:v 8M -c:a mp2 -f vob
for clip in h264_1080p30.mp4 mpeg2_720p30.mpg; do
  echo "-- $clip"
  taskset -c 0,1 "$tool" "$work/$clip"
  frames=$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 "$work/$clip" | tr -d ,)
  bench=$(taskset -c 0,1 ffmpeg -hide_banner -nostats -benchmark -i "$work/$clip" -f null - 2>&1 | grep 'bench: utime')
  echo "ffmpeg_pictures $frames"
  echo "ffmpeg $bench"
  awk -v f="$frames" -v b="$bench" 'BEGIN {
    split(b, parts, /[ =s]+/)
    for (i in parts) { if (parts[i] == "utime") u = parts[i + 1]; if (parts[i] == "rtime") r = parts[i + 1] }
    printf "ffmpeg_decode_ms_per_picture %.3f\nffmpeg_decode_cpu_ms_per_picture %.3f\n", r * 1000 / f, u * 1000 / f }'
done
