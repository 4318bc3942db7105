#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP ask the engine to quit: it ends its frame, shuts down, removes
# its lock and socket files and then ends by the signal, also with frames on their own thread
# and in a script that never yields. A second signal ends it at once, even while it waits for
# a program it started. (Signals during a save: save_durability.sh.)
#   quit_signals.sh KAVORI KSASM
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -f "$work/sleeper.pid" ] && kill -9 "$(cat "$work/sleeper.pid")" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

make_game() {  # NAME SOURCE-TEXT
  printf '%s' "$2" >"$work/$1.kss"
  "$ksasm" --pack "$work/$1/data.kpf" "$work/$1.kss" >/dev/null || { echo "ksasm $1 failed"; exit 1; }
}
make_game waits $'project TITLE="waits"\n*SYSTEM_START\nLOOP\n  WAIT TIME=5\nEND\n'
make_game threaded $'project TITLE="threaded", THREADED_FRAMES=1\n*SYSTEM_START\nLOOP\n  WAIT TIME=5\nEND\n'
make_game busy $'project TITLE="busy"\nvar int n\n*SYSTEM_START\nLOOP\n  LET n += 1\nEND\n'
make_game runs $'project TITLE="runs"\n*SYSTEM_START\nFILE_OPERATION PATH="sleeper.sh", RUN_WAIT=1\nEND_PROGRAM\n'
printf '#!/bin/sh\necho $$ >"%s/sleeper.pid"\nexec sleep 30\n' "$work" >"$work/runs/sleeper.sh"
chmod +x "$work/runs/sleeper.sh"

# alive_after SECONDS: whether the engine still runs then.
alive_after() {
  for _ in $(seq $(($1 * 20))); do kill -0 "$pid" 2>/dev/null || return 1; sleep 0.05; done
  return 0
}
# end_status: the engine's exit status once it has ended.
end_status() {
  wait "$pid" 2>/dev/null
  local status=$?
  pid=""
  return $status
}

for case in TERM:waits INT:waits HUP:waits TERM:threaded TERM:busy; do
  signal=${case%%:*} game=${case##*:}
  "$kavori" --game "$work/$game" --headless 2>"$work/stderr.txt" &
  pid=$!
  sleep 0.5
  kill -"$signal" "$pid"
  alive_after 5 && fail "$game: SIG$signal did not end the engine"
  end_status
  status=$?
  [ $status -eq $((128 + $(kill -l "$signal"))) ] || fail "$game: SIG$signal gave exit status $status"
  [ -z "$(ls "$XDG_RUNTIME_DIR")" ] || fail "$game: SIG$signal left $(ls "$XDG_RUNTIME_DIR")"
  grep -q "kavori crashed" "$work/stderr.txt" && fail "$game: SIG$signal was reported as a crash"
done

# Waiting for a program it started, the engine finishes the wait first; a second signal does
# not wait.
"$kavori" --game "$work/runs" --headless 2>"$work/stderr.txt" &
pid=$!
for _ in $(seq 100); do [ -s "$work/sleeper.pid" ] && break; sleep 0.05; done
kill -TERM "$pid"
alive_after 1 || fail "the first SIGTERM did not wait for the started program"
kill -TERM "$pid"
alive_after 2 && fail "a second SIGTERM did not end the engine at once"
end_status
status=$?
[ $status -eq 143 ] || fail "a second SIGTERM gave exit status $status"

[ $failures -eq 0 ] && echo "ok: quit signals end the engine in order, a second one at once"
exit $failures
