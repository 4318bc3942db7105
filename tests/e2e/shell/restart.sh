#!/usr/bin/env bash
# END_PROGRAM RESTART=1: the engine shuts down, and the same executable starts again with the
# same engine options from the same folder, without the game's arguments (a restart names the
# program alone). The game tells its starts apart by its arguments: the first start has one and
# asks for the restart, the second has none and saves what it saw. A confined game (--confine)
# restarts the same way, through its starter.
#   restart.sh KAVORI KSASM KSDUMP
set -u
kavori=$1 ksasm=$2 ksdump=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$work/game"

cat >"$work/restart.kss" <<'KSS'
project TITLE="restart"
include "system.kss"
var int r[3]
*SYSTEM_START
IF ARGUMENT_COUNT > 0
  END_PROGRAM RESTART=1
END
LET r[0] = ARGUMENT_COUNT
LET r[1] = FRAME_COUNT
LET r[2] = 7
SAVE_WRITE DNO=1, TARGET=r, FILE="results"
END_PROGRAM
KSS
"$ksasm" --pack "$work/game/data.kpf" "$work/restart.kss" || exit 1

# restarts OPTION...: one start that restarts, with the engine options given.
restarts() {
  rm -rf "$work/game/save"
  "$kavori" --game "$work/game" --headless --virtual-clock --frames 100 "$@" -- first >"$work/out" 2>&1
  code=$?
  if [ $code -ne 0 ]; then
    echo "FAIL the first start exited with $code"; cat "$work/out"; return 1
  fi
  [ -e "$work/game/save/results.sd" ] && { echo "FAIL the first start ran on instead of restarting"; return 1; }

  # The second start runs on its own once the first has gone; it ends within the frame limit.
  for _ in $(seq 1 400); do
    [ -s "$work/game/save/results.sd" ] && break
    sleep 0.05
  done
  sleep 0.2
  if ! "$ksdump" "$work/game/save/results.sd" >"$work/dump" 2>&1; then
    echo "FAIL the restarted game saved nothing"; cat "$work/out"; return 1
  fi
  # No arguments, its own first frame (the frame counter starts again), the script ran through.
  if ! grep -q "int\[3\], 24 data bytes: 0 1 7$" "$work/dump"; then
    echo "FAIL the restarted game saved other values:"; cat "$work/dump"; cat "$work/out"; return 1
  fi
  return 0
}

restarts || exit 1
restarts --confine || { echo "(with --confine)"; exit 1; }
echo "ok the game ran again after END_PROGRAM RESTART=1, also confined"
