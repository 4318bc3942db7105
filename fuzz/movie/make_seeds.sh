#!/usr/bin/env bash
# make_seeds.sh DIR: a few tenths of a second of 64 x 48 picture and tone in the containers a
# game ships its movies in, small enough for the fuzzer to change every byte.
set -euo pipefail
out=$1
mkdir -p "$out"
seed() {
  local name=$1
  shift
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=25:duration=0.3 \
    -f lavfi -i sine=frequency=440:sample_rate=22050:duration=0.3 "$@" "$out/$name"
}
seed mpeg1.mpg -c:v mpeg1video -c:a mp2 -f mpeg
seed mpeg2.mpg -c:v mpeg2video -c:a mp2 -f vob
seed clip.avi -c:v mpeg4 -c:a pcm_s16le
seed clip.wmv -c:v wmv2 -c:a wmav2
seed clip.mp4 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac
seed clip.webm -c:v libvpx -c:a libvorbis
seed clip.ogv -c:v libtheora -c:a libvorbis
