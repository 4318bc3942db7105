#!/usr/bin/env bash
# A second start of a game that already runs asks the running copy to raise its window and
# exits with code 0; a different game starts beside it.
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null && wait "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$work/game" "$work/other"

# A game that keeps running: its SYSTEM thread waits 10 ms, again and again.
printf '*SYSTEM_START\nLOOP\n  WAIT TIME=10\nEND\n' > "$work/forever.kss"
"$ksasm" --pack "$work/game/data.kpf" "$work/forever.kss" || exit 1
"$ksasm" --pack "$work/other/data.kpf" "$work/forever.kss" || exit 1

"$kavori" --game "$work/game" --headless 2>"$work/first.err" &
first=$!
# The running copy listens for raise requests on a socket beside its guard's lock file; once it
# is there, the copy holds its guard.
for _ in $(seq 1 600); do
  compgen -G "$XDG_RUNTIME_DIR/*.sock" >/dev/null && break
  sleep 0.05
done
# Should the guard not hold, the second start would run the game: --frames ends it then.
"$kavori" --game "$work/game" --headless --virtual-clock --frames 20 2>"$work/second.err"
code=$?

failures=0
if [ "$code" != 0 ] || ! grep -q "already running; its window has been raised" "$work/second.err"; then
  echo "FAIL second start: exit $code"; cat "$work/second.err"; failures=1
else
  echo "ok second start raises the first and exits 0"
fi

# Another game is not held back by the first one's guard: it runs until --frames ends it.
"$kavori" --game "$work/other" --headless --virtual-clock --frames 5 2>"$work/other.err"
code=$?
if [ "$code" != 2 ]; then
  echo "FAIL another game: exit $code, expected 2 (ended by --frames)"; cat "$work/other.err"; failures=1
else
  echo "ok another game starts beside it"
fi
kill -0 "$first" 2>/dev/null || { echo "FAIL the first copy ended"; cat "$work/first.err"; failures=1; }
exit $failures
