#!/usr/bin/env bash
# The engine's start modes that need no game data: an empty folder, no game at all, /info,
# --help, --version, a bad option; and every option of the README's table in the summary --help
# starts with.
#   start_modes.sh KAVORI README
set -u
kavori=$1 readme=$2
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

# Started where no game is (its own folder holds none and no --game names one), headless there
# is no game chooser: the usage and exit code 2.
mkdir -p "$work/alone"
cp "$kavori" "$work/alone/kavori"
check "no game" 2 "no game here: $work/alone holds no game data" "$work/alone/kavori" --headless
grep -q "^usage: kavori" "$work/err" || { echo "FAIL no game: no usage"; failures=$((failures + 1)); }

# /info shows the library notice and ends normally, before any window exists.
check "/info" 0 "License Information" "$kavori" --game "$work/empty" --headless /info

check "--help" 0 "usage: kavori" "$kavori" --help
check "--version" 0 "^kavori [0-9]" "$kavori" --version
check "unknown option" 1 "unknown option --bogus" "$kavori" --bogus

"$kavori" --help >"$work/help"
summary=$(sed '/^$/q' "$work/help")
for option in $(grep -o '^| `--[a-z-]*' "$readme" | sed 's/^| `//'); do
  if ! grep -q -- "$option[] ]" <<<"$summary" || ! grep -q -- "^  $option " "$work/help"; then
    echo "FAIL --help: $option of the README is missing from the summary or the list"
    failures=$((failures + 1))
  fi
done

[ $failures -eq 0 ] && echo "all start-mode cases passed"
exit $failures
