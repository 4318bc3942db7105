#!/usr/bin/env bash
# check_sound.sh CHECKER DIR CLIP LEVEL: the capture DIR/capture.wav holds the sound of CLIP as
# ffmpeg decodes it, at LEVEL hundredths of a decibel, once, with silence around it.
set -euo pipefail
checker=$1 dir=$2 clip=$3 level=$4
ffmpeg -hide_banner -loglevel error -y -i "$dir/game/$clip" -vn -f s16le -ac 2 -ar 44100 "$dir/reference.raw"
sox "$dir/capture.wav" -t raw -e signed-integer -b 16 -L "$dir/capture.raw"
exec "$checker" sound "$dir/capture.raw" "$dir/reference.raw" "$level"
