#!/usr/bin/env bash
# A fatal signal leaves a report: the signal, the game folder, the frame, what the script was
# doing and a backtrace, on standard error and in a file in the user's state folder; the
# process still ends by that signal. SIGTERM stays a plain end (no report).
#   crash_report.sh KAVORI KSASM
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run XDG_STATE_HOME=$work/state
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
printf 'project TITLE="crash"\n*SYSTEM_START\nLOOP\n  WAIT TIME=5\nEND\n' >"$work/game.kss"
"$ksasm" --pack "$work/game/data.kpf" "$work/game.kss" >/dev/null || exit 1
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# run_and_signal SIGNAL: starts the game, waits until it has run a few frames, sends SIGNAL and
# gives back the exit status (the engine is killed when it has not ended 10 s later).
run_and_signal() {
  "$kavori" --game "$work/game" --headless 2>"$work/stderr.txt" &
  pid=$!
  sleep 1
  kill -"$1" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null
  wait "$pid"
  local status=$?
  pid=""
  return $status
}

for signal in SEGV ABRT; do
  rm -rf "$XDG_STATE_HOME"
  run_and_signal $signal
  status=$?
  number=$(kill -l $signal)
  [ $status -eq $((128 + number)) ] || fail "$signal: exit status $status, expected $((128 + number))"
  for pattern in "^kavori crashed: SIG$signal" "^game folder: $work/game\$" '^frame: [1-9][0-9]*$' '^script: ' \
                 '^backtrace:$' 'kavori\(' "this report is also in $XDG_STATE_HOME/kavori/crash-"; do
    grep -Eq -- "$pattern" "$work/stderr.txt" || fail "$signal: standard error lacks $pattern"
  done
  report=$(compgen -G "$XDG_STATE_HOME/kavori/crash-*.txt" | head -1)
  if [ -z "$report" ]; then
    fail "$signal: no report file"
  else
    grep -q "^kavori crashed: SIG$signal" "$report" || fail "$signal: the report file lacks the signal"
    grep -q '^backtrace:$' "$report" || fail "$signal: the report file lacks the backtrace"
  fi
done

rm -rf "$XDG_STATE_HOME"
run_and_signal TERM
grep -q "kavori crashed" "$work/stderr.txt" && fail "SIGTERM was reported as a crash"
[ -d "$XDG_STATE_HOME" ] && fail "SIGTERM left a report"

[ $failures -eq 0 ] && echo "ok: fatal signals leave a report, SIGTERM does not"
[ $failures -eq 0 ] || { echo "last standard error:"; cat "$work/stderr.txt"; }
exit $failures
