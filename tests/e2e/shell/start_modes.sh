#!/usr/bin/env bash
# The engine's start modes that need no game data: an empty folder, /info, --help, a bad option.
set -u
kavori=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" "$work/empty"
chmod 700 "$XDG_RUNTIME_DIR"
failures=0

check() {  # name, expected exit code, pattern that standard error must contain, command...
  local name=$1 want=$2 pattern=$3
  shift 3
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: exit code $got, expected $want"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  if [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/err" "$work/out"; then
    echo "FAIL $name: output lacks '$pattern'"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  echo "ok $name"
}

# A folder without compiled data is a development folder: the compiler bridge cannot start.
check "empty folder" 1 "KAVORIコンパイラを起動できませんでした。" \
  "$kavori" --game "$work/empty" --headless --virtual-clock --frames 10

# /info shows the library notice and ends normally, before any window exists.
check "/info" 0 "License Information" "$kavori" --game "$work/empty" --headless /info

check "--help" 0 "usage: kavori" "$kavori" --help
check "unknown option" 1 "unknown option --bogus" "$kavori" --bogus

[ $failures -eq 0 ] && echo "all start-mode cases passed"
exit $failures
