#!/usr/bin/env bash
# encode_sounds.sh ASSET_DIR: the demo's sounds as the game ships them. Adds the page-turn
# rustle (filtered noise from sox, the same on every run) beside what demo_compose wrote, then
# encodes every sound to Ogg Vorbis with oggenc (a fixed stream serial, so a build is the same
# every time) and removes the WAVE files.
set -euo pipefail
out=$1
sox -R -n -r 44100 -b 16 -c 1 "$out/se/page.wav" synth 0.22 brownnoise \
  highpass 900 lowpass 5000 fade h 0.015 0.22 0.16 gain -4
for wave in "$out"/bgm/*.wav "$out"/se/*.wav; do
  oggenc -Q -q 5 --serial 1 "$wave" -o "${wave%.wav}.ogg"
  rm "$wave"
done
