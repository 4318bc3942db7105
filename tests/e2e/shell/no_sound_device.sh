#!/usr/bin/env bash
# A machine without a sound device: the engine says so in its own box ("サウンド初期化エラー",
# printed here, as the offscreen video driver shows no windows) and the ALSA library adds none
# of its own lines to standard error.
#   no_sound_device.sh KAVORI KSASM
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
printf 'project TITLE="no sound", SOUND_MODE=1\n*SYSTEM_START\nEND_PROGRAM\n' >"$work/game.kss"
"$ksasm" --pack "$work/game/data.kpf" "$work/game.kss" >/dev/null || exit 1
# An ALSA configuration that names a card that is not there.
printf 'pcm.!default { type hw card "nosuchcard" }\n' >"$work/asound.conf"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$work/asound.conf \
  "$kavori" --game "$work/game" --virtual-clock --frames 100 2>"$work/stderr.txt"
status=$?
failed=0
[ $status -eq 0 ] || { echo "the engine exited with $status"; failed=1; }
grep -q "サウンド初期化エラー" "$work/stderr.txt" || { echo "no box about the missing sound device"; failed=1; }
if grep -q "^ALSA lib" "$work/stderr.txt"; then
  echo "the ALSA library printed its own lines"
  failed=1
fi
[ $failed -eq 0 ] || cat "$work/stderr.txt"
exit $failed
