#!/usr/bin/env bash
# One text game: assembles the sources into a pack, runs the game headless under the virtual
# clock with the answers file, checks standard error (the dialogs print what they show) and
# compares what the game saved into save/results.sd, as ksdump shows it, with the expected
# values.
#
#   run_text_game.sh --ksasm K --kavori E --ksdump D --dir DIR --expect FILE [--answers FILE]
#                    [--stderr REGEX]... [--stdout REGEX]... [--frames N] [--arg ARG]... -- SOURCE...
set -u

ksasm="" kavori="" ksdump="" dir="" expect="" answers="" frames=600
stderr_checks=() stdout_checks=() engine_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --ksasm) ksasm=$2; shift 2 ;;
    --kavori) kavori=$2; shift 2 ;;
    --ksdump) ksdump=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --expect) expect=$2; shift 2 ;;
    --answers) answers=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --stderr) stderr_checks+=("$2"); shift 2 ;;
    --stdout) stdout_checks+=("$2"); shift 2 ;;
    --arg) engine_args+=("$2"); shift 2 ;;
    *) echo "run_text_game.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shift
rm -rf "$dir"
mkdir -p "$dir"

"$ksasm" --pack "$dir/game/data.kpf" "$@" || { echo "ksasm failed"; exit 1; }
[ -n "$answers" ] && engine_args+=(--answers "$answers")
"$kavori" --game "$dir/game" --headless --virtual-clock --frames "$frames" "${engine_args[@]}" \
  >"$dir/stdout.txt" 2>"$dir/stderr.txt"
status=$?
if [ $status -ne 0 ]; then
  echo "the engine exited with $status; standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
for pattern in "${stderr_checks[@]}"; do
  grep -Pzq -- "$pattern" "$dir/stderr.txt" || { echo "standard error lacks: $pattern"; cat "$dir/stderr.txt"; exit 1; }
done
for pattern in "${stdout_checks[@]}"; do
  grep -Pzq -- "$pattern" "$dir/stdout.txt" || { echo "standard output lacks: $pattern"; cat "$dir/stdout.txt"; exit 1; }
done
if [ ! -f "$dir/game/save/results.sd" ]; then
  echo "the game saved no results; standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
"$ksdump" "$dir/game/save/results.sd" | awk '
  /^  DNO [0-9]+ at / { dno = $2; variable = ($(NF - 1) == "variable") ? $NF : ""; next }
  /^    / {
    line = substr($0, 5)
    sub(/, [0-9]+ data bytes:/, ":", line)
    if (variable != "") print "DNO " dno " " variable ": " line
    else print "DNO " dno " " line
  }' >"$dir/actual.txt"
grep -v -e '^#' -e '^[[:space:]]*$' "$expect" >"$dir/expected.txt"
if ! diff -u "$dir/expected.txt" "$dir/actual.txt"; then
  echo "the saved results differ from the expected values (- expected, + saved)"
  exit 1
fi
exit 0
