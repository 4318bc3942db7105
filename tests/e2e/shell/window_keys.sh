#!/usr/bin/env bash
# The window's own keys, replayed headless from a journal: Print writes the game's picture into
# the pictures folder (XDG_PICTURES_DIR) and says where, Alt+Enter switches to full screen
# through the engine's path; neither reaches the game as a key press.
#   window_keys.sh KAVORI KSASM
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/config"
printf 'XDG_PICTURES_DIR="%s"\n' "$work/pictures" >"$work/config/user-dirs.dirs"
cat >"$work/game.kss" <<'KSS'
include "system.kss"
project WIDTH=320, HEIGHT=240, TITLE="window keys"
var int full
*SYSTEM_START
WAIT PASSES=20
WINDOW_GET WINDOW=0, TARGET=full, FULLSCREEN=1
ARGS_ONLY_0 RANGE12=1000000000 + full * 1000 + PRESSES_ENTER * 100
KSS
"$ksasm" --pack "$work/game/data.kpf" "$work/game.kss" >/dev/null || exit 1
cat >"$work/keys.journal" <<'JOURNAL'
kavori-journal 1
0 Activated 0 0 0 0 0 -
3 KeyDown 0 44 0 0 0 -
3 KeyUp 0 44 0 0 0 -
5 KeyDown 0 164 0 0 4 -
5 KeyDown 0 13 0 0 4 -
6 KeyUp 0 13 0 0 4 -
6 KeyUp 0 164 0 0 0 -
JOURNAL
"$kavori" --game "$work/game" --headless --virtual-clock --frames 200 --replay "$work/keys.journal" \
  2>"$work/stderr.txt"
failed=0
grep -q "の値 1000001000 は" "$work/stderr.txt" || { echo "not in full screen, or the game saw Enter"; failed=1; }
shot=$(compgen -G "$work/pictures/kavori/window keys-*.png" | head -1)
if [ -z "$shot" ]; then
  echo "Print wrote no screenshot"; failed=1
else
  [ "$(identify -format '%wx%h' "$shot")" = "320x240" ] || { echo "the screenshot is not 320x240"; failed=1; }
  grep -qF "kavori: screenshot saved as $shot" "$work/stderr.txt" || { echo "where the screenshot went is not said"; failed=1; }
fi
[ $failed -eq 0 ] || cat "$work/stderr.txt"
exit $failed
