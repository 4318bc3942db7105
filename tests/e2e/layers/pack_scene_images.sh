#!/usr/bin/env bash
# Writes the layer scenes' images and packs them into GAME_DIR/images.kpf.
#   pack_scene_images.sh IMAGES_TOOL KPF GAME_DIR
set -eu
images=$1 kpf=$2 game=$3
folder=$game/../images
rm -rf "$folder"
mkdir -p "$folder"
"$images" write "$folder"
cd "$folder"
"$kpf" create "$game/images.kpf" . >/dev/null
