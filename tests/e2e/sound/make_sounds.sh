#!/usr/bin/env bash
# make_sounds.sh KPF DIR: the sounds of the end-to-end sound cases, made afresh by sox and
# oggenc and packed by kpf into DIR/game/sounds.kpf beside the game's own pack, with the
# reference decodings of sox and oggdec as raw 16-bit samples in DIR/ref.
set -euo pipefail
kpf=$1 dir=$2
work=$dir/sounds
mkdir -p "$work" "$dir/ref" "$dir/game"
synth="sox -R -n -r 44100 -b 16"
$synth -c 2 "$work/noise.wav" synth 1.0 whitenoise gain -8
$synth -c 2 "$work/other.wav" synth 0.5 pinknoise gain -8
$synth -c 1 "$work/sine.wav" synth 3.0 sine 1000 gain -6
oggenc -Q -q 4 "$work/noise.wav" -o "$work/noise.ogg"
oggenc -Q -q 4 "$work/other.wav" -o "$work/other.ogg"
# Two logical streams one after the other: a chained Ogg file.
cat "$work/noise.ogg" "$work/other.ogg" >"$work/chained.ogg"
sox "$work/noise.wav" -t raw "$dir/ref/noise.raw"
oggdec -Q -R -o "$dir/ref/noise_ogg.raw" "$work/noise.ogg"
(cd "$work" && "$kpf" create "$dir/game/sounds.kpf" noise.wav noise.ogg sine.wav chained.ogg >/dev/null)
