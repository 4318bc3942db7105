#!/usr/bin/env bash
# Where saves go in save mode 1 (the user's data folder): two games played through one engine
# (`kavori --game`) get a folder each, named after their titles and folders; a game shipped
# with its own copy of the engine keeps the engine's fixed "MySoftware_SaveData/MyGame".
#   save_folders.sh KAVORI KSASM
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# make_game DIR TITLE VALUE: a game that saves VALUE into slot 1 and ends; kssfs.dat selects
# mode 1 (32 int32 values, the mode at index 21).
make_game() {
  mkdir -p "$1"
  printf 'project TITLE="%s"\nvar int v = %s\n*SYSTEM_START\nSAVE_WRITE DNO=1, TARGET=v, FILE=\"slot\"\nEND_PROGRAM\n' "$2" "$3" \
    >"$work/source.kss"
  "$ksasm" --pack "$1/data.kpf" "$work/source.kss" >/dev/null || fail "ksasm $2"
  { head -c 84 /dev/zero; printf '\001\000\000\000'; head -c 40 /dev/zero; } >"$1/kssfs.dat"
}
# play ARGS...: runs a game headless; it must end by itself with exit 0.
play() {
  "$@" --headless --virtual-clock --frames 100 2>"$work/stderr.txt" || { fail "$* exited with $?"; cat "$work/stderr.txt"; }
}

make_game "$work/games/first" "星屑の帰り道" 1
make_game "$work/games/second" "second game" 2
play "$kavori" --game "$work/games/first"
play "$kavori" --game "$work/games/second"
saves=$work/data/MySoftware_SaveData
mapfile -t folders < <(cd "$saves" 2>/dev/null && ls)
if [ ${#folders[@]} -ne 2 ]; then
  fail "two games through one engine made ${#folders[@]} save folders: ${folders[*]}"
else
  for pattern in '^星屑の帰り道-[0-9a-f]{8}$' '^second game-[0-9a-f]{8}$'; do
    match=$(printf '%s\n' "${folders[@]}" | grep -E "$pattern")
    if [ -z "$match" ]; then
      fail "no save folder matches $pattern: ${folders[*]}"
    elif ! compgen -G "$saves/$match/save/*" >/dev/null; then
      fail "$match holds no save"
    fi
  done
fi

# The shipped form: the engine copied beside the game's pack.
make_game "$work/shipped" "shipped" 3
cp "$kavori" "$work/shipped/kavori"
play "$work/shipped/kavori"
compgen -G "$saves/MyGame/save/*" >/dev/null || fail "the shipped game did not save into MySoftware_SaveData/MyGame/save"

[ $failures -eq 0 ] && echo "ok: shared-engine games save apart, a shipped game in MyGame"
exit $failures
