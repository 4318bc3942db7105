#!/usr/bin/env bash
# Prepares a GPU game folder: the layer scenes' images packed, and unless the first word is
# "cpu" the stand-in model library and the sample model beside them, as a game ships them.
#   prepare_game.sh gpu|cpu IMAGES_TOOL KPF LIBKSEMOTE LIBEMOTEDRIVER KSMODEL GAME_DIR
set -eu
kind=$1 images=$2 kpf=$3 ksemote=$4 driver=$5 ksmodel=$6 game=$7
bash "$(dirname "$0")/../layers/pack_scene_images.sh" "$images" "$kpf" "$game"
"$ksmodel" sample "$game/face.psb"
if [ "$kind" = gpu ]; then
  cp "$ksemote" "$game/libksemote.so"
  cp "$driver" "$game/libemotedriver.so"
fi
