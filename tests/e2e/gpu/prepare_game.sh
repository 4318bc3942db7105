#!/usr/bin/env bash
# Prepares a GPU game folder: the layer scenes' images packed, the sample model, and unless
# the first word is "cpu" the stand-in model library beside them, as a game ships them. With a
# DAMAGE word the sample model is also written damaged as broken.psb: "truncated" (its first
# half), "magic" (another first byte), "empty" (no bytes).
#   prepare_game.sh gpu|cpu IMAGES_TOOL KPF LIBKSEMOTE LIBEMOTEDRIVER KSMODEL GAME_DIR [DAMAGE]
set -eu
kind=$1 images=$2 kpf=$3 ksemote=$4 driver=$5 ksmodel=$6 game=$7 damage=${8:-}
bash "$(dirname "$0")/../layers/pack_scene_images.sh" "$images" "$kpf" "$game"
"$ksmodel" sample "$game/face.psb"
case $damage in
  "") ;;
  truncated) head -c $(($(stat -c %s "$game/face.psb") / 2)) "$game/face.psb" >"$game/broken.psb" ;;
  magic) { printf 'X'; tail -c +2 "$game/face.psb"; } >"$game/broken.psb" ;;
  empty) : >"$game/broken.psb" ;;
  *) echo "prepare_game.sh: unknown damage $damage" >&2; exit 2 ;;
esac
if [ "$kind" = gpu ]; then
  cp "$ksemote" "$game/libksemote.so"
  cp "$driver" "$game/libemotedriver.so"
fi
