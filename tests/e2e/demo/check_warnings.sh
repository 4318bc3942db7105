#!/usr/bin/env bash
# The demo's scripts assemble without a single warning of ksasm, its file names checked
# against the built game folder (the pack and the movie beside it).
#   check_warnings.sh KSASM GAME_DIR WORK_DIR SOURCES (as ksasm takes them: --project FILE)
set -u
ksasm=$1 game=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
if ! "$ksasm" --game "$game" -o "$work/out" "$@" 2>"$work/stderr"; then
  cat "$work/stderr"
  exit 1
fi
if [ -s "$work/stderr" ]; then
  echo "ksasm warns about the demo's scripts:"
  cat "$work/stderr"
  exit 1
fi
echo "the demo's scripts assemble without a warning"
