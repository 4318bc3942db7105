#!/usr/bin/env bash
# One window case: assembles a game from script sources, runs it headless with the virtual
# clock (replaying a journal and answering boxes when the case gives them), and checks the
# exit code and what standard error shows.
#
#   run_window_game.sh --ksasm K --kavori E --dir D [--exit N|nonzero] [--frames N]
#                      [--journal FILE] [--answers FILE] [--stderr REGEX]... [--in-order]
#                      [--absent REGEX]... -- SOURCE...
# With --in-order the --stderr lines must come in the order given. A case never reaches the
# desktop's session bus.
set -u
ksasm="" kavori="" dir="" want_exit=nonzero frames=600 journal="" answers="" in_order=0
patterns=() absent=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --ksasm) ksasm=$2; shift 2 ;;
    --kavori) kavori=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --exit) want_exit=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --journal) journal=$2; shift 2 ;;
    --answers) answers=$2; shift 2 ;;
    --stderr) patterns+=("$2"); shift 2 ;;
    --absent) absent+=("$2"); shift 2 ;;
    --in-order) in_order=1; shift ;;
    *) echo "run_window_game.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shift
rm -rf "$dir"
mkdir -p "$dir/game" "$dir/run"
chmod 700 "$dir/run"
export XDG_RUNTIME_DIR=$dir/run
"$ksasm" --pack "$dir/game/data.kpf" "$@" || { echo "ksasm failed"; exit 1; }
options=(--game "$dir/game" --headless --virtual-clock --frames "$frames")
[ -n "$journal" ] && options+=(--replay "$journal")
[ -n "$answers" ] && options+=(--answers "$answers")
unset DBUS_SESSION_BUS_ADDRESS
SDL_AUDIODRIVER=dummy "$kavori" "${options[@]}" >"$dir/stdout.txt" 2>"$dir/stderr.txt"
status=$?
ok=1
if [ "$want_exit" = nonzero ]; then
  [ $status -ne 0 ] || { echo "the engine exited with 0, a non-zero exit was expected"; ok=0; }
elif [ $status -ne "$want_exit" ]; then
  echo "the engine exited with $status, expected $want_exit"
  ok=0
fi
from=1
for pattern in "${patterns[@]}"; do
  if [ $in_order -eq 1 ]; then
    # The first match at or after the line the previous pattern matched.
    line=$(tail -n +"$from" "$dir/stderr.txt" | grep -En -m1 -e "$pattern" | cut -d: -f1)
    if [ -z "$line" ]; then
      echo "missing from standard error (in order): $pattern"
      ok=0
    else
      from=$((from + line))
    fi
  else
    grep -Eq -e "$pattern" "$dir/stderr.txt" || { echo "missing from standard error: $pattern"; ok=0; }
  fi
done
for pattern in "${absent[@]}"; do
  ! grep -Eq -e "$pattern" "$dir/stderr.txt" || { echo "on standard error but not expected: $pattern"; ok=0; }
done
if [ $ok -eq 0 ]; then
  echo "standard error of the engine:"
  cat "$dir/stderr.txt"
  exit 1
fi
exit 0
