#!/usr/bin/env bash
# One conformance game: assembles the sources into a pack, runs the game headless under the
# virtual clock, and compares what the game saved into save/results.sd (as ksdump shows it,
# one line per saved variable) with the expected values.
#
#   run_conformance.sh --ksasm K --kavori E --ksdump D --dir DIR --expect FILE [--frames N]
#                      -- SOURCE...
#
# The expected file holds lines "DNO d VARIABLE: TYPE[DIMS]: VALUES..."; lines starting with
# "#" and empty lines are comments.
set -u

ksasm="" kavori="" ksdump="" dir="" expect="" frames=600
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --ksasm) ksasm=$2; shift 2 ;;
    --kavori) kavori=$2; shift 2 ;;
    --ksdump) ksdump=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --expect) expect=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    *) echo "run_conformance.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shift
rm -rf "$dir"
mkdir -p "$dir"

"$ksasm" --pack "$dir/game/data.kpf" "$@" || { echo "ksasm failed"; exit 1; }
"$kavori" --game "$dir/game" --headless --virtual-clock --frames "$frames" >"$dir/stdout.txt" 2>"$dir/stderr.txt"
status=$?
if [ $status -ne 0 ]; then
  echo "the engine exited with $status; standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
if ! bash "$(dirname "$0")/../compare_saved_results.sh" "$ksdump" "$dir/game/save/results.sd" "$expect" "$dir"; then
  echo "standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
exit 0
