#!/usr/bin/env bash
# make_movie.sh ASSET_DIR OUT: the demo's opening movie, made by ffmpeg from the demo's own
# pictures and tune: the title picture fades in from black, the station, the rooftop and the
# hill follow in cross-fades, and the picture fades out, with the first six seconds of the tune
# fading with it. MPEG-1 video and layer 2 sound in a program stream at 960 x 540, 25 pictures
# a second: a file every player of the engine could show. The same on every run.
set -euo pipefail
assets=$1 out=$2
mkdir -p "$(dirname "$out")"
pictures=(bg/title.png bg/station.png bg/rooftop.png bg/hill.png)
inputs=()
for picture in "${pictures[@]}"; do inputs+=(-loop 1 -framerate 25 -t 2 -i "$assets/$picture"); done
ffmpeg -hide_banner -loglevel error -y -bitexact "${inputs[@]}" -i "$assets/bgm/stardust.ogg" -filter_complex \
  "[0:v][1:v]xfade=transition=fade:duration=0.5:offset=1.5[a];[a][2:v]xfade=transition=fade:duration=0.5:offset=3[b];\
[b][3:v]xfade=transition=fade:duration=0.5:offset=4.5,fade=t=in:st=0:d=0.6,fade=t=out:st=5.6:d=0.9,format=yuv420p[v];\
[4:a]atrim=0:6.5,afade=t=in:st=0:d=0.3,afade=t=out:st=5.4:d=1.1[s]" \
  -map '[v]' -map '[s]' -r 25 -c:v mpeg1video -q:v 3 -c:a mp2 -b:a 192k -ar 44100 -ac 2 -f mpeg -fflags +bitexact "$out"
