#!/usr/bin/env bash
# make_clips.sh DIR [MODE]: the movie cases' files, made afresh by ffmpeg from its test
# picture and a 440 Hz tone, loose in the game folder DIR/game as movies are played: two
# seconds of 320 x 240 at 25 pictures a second in MPEG-1 and MPEG-2 program streams, WMV, AVI
# and MP4/H.264, a 160 x 120 MPEG-1 one, an empty and a damaged file, and five files that
# begin with the bytes the MPEG kind test looks at. MODE (0 or 1) is written as the movie mode
# of the user settings (kscfg.dat); without it the game keeps the default, mode 0.
set -euo pipefail
dir=$1 mode=${2:-}
game=$dir/game
mkdir -p "$game"
encode() {
  local size=$1 out=$2
  shift 2
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc=size=$size:rate=25:duration=2" \
    -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=2" -ac 2 "$@" "$game/$out"
}
encode 320x240 mpeg1.mpg -c:v mpeg1video -q:v 2 -c:a mp2 -f mpeg
encode 320x240 mpeg2.mpg -c:v mpeg2video -q:v 2 -c:a mp2 -f vob
encode 320x240 clip.wmv -c:v wmv2 -q:v 2 -c:a wmav2
encode 320x240 clip.avi -c:v mpeg4 -q:v 2 -c:a pcm_s16le
encode 320x240 clip.mp4 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac
encode 160x120 small.mpg -c:v mpeg1video -q:v 2 -c:a mp2 -f mpeg
: >"$game/empty.mpg"
# A pack start code, then bytes of nothing.
{ printf '\000\000\001\272\104'; head -c 100000 /dev/zero | tr '\0' '\167'; } >"$game/damaged.mpg"
printf '\000\000\001\272\041rest' >"$game/kind21.bin"
printf '\000\000\001\272\104rest' >"$game/kind44.bin"
printf '\000\000\001\272\204rest' >"$game/kind84.bin"
printf '\000\000\001\263\024rest' >"$game/kindb3.bin"
printf '\000\000\001' >"$game/short.bin"
if [ -n "$mode" ]; then
  { printf "\\$(printf '%03o' "$mode")\\000\\000\\000"; head -c 124 /dev/zero; } >"$game/kscfg.dat"
fi
