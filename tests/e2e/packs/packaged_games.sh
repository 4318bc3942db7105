#!/usr/bin/env bash
# A release folder whose pack lacks "ksbin\kse.kbn" stops with 104060 naming it; the single
# executable made by kpf bundle runs the game from the pack inside itself.
set -u
kavori=$1 ksasm=$2 kpf=$3 smoke=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
failures=0

expect() {  # name, expected exit code ("nonzero" for any), patterns...; output in $work/err
  local name=$1 want=$2 got=$3
  shift 3
  if { [ "$want" = nonzero ] && [ "$got" = 0 ]; } || { [ "$want" != nonzero ] && [ "$got" != "$want" ]; }; then
    echo "FAIL $name: exit code $got, expected $want"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  for pattern in "$@"; do
    if ! grep -q -- "$pattern" "$work/err"; then
      echo "FAIL $name: standard error lacks '$pattern'"; cat "$work/err"; failures=$((failures + 1)); return
    fi
  done
  echo "ok $name"
}

"$ksasm" -o "$work/dev" "$smoke" || exit 1
"$ksasm" --pack "$work/smoke.kpf" "$smoke" || exit 1

# The compiled data without its error table, packed: a release folder (kscfg.kbn is inside).
mkdir -p "$work/nokse"
rm "$work/dev/ksbin/kse.kbn"
"$kpf" create "$work/nokse/data.kpf" "$work/dev" >/dev/null || exit 1
"$kavori" --game "$work/nokse" --headless --virtual-clock --frames 10 2>"$work/err"
expect "pack without the error table" nonzero $? "error 104060" "ksbin\\\\kse.kbn" "存在しません"

# One file holds the engine and the game; it runs with no game folder given.
mkdir -p "$work/bundle"
"$kpf" bundle "$kavori" "$work/bundle/smoke-game" --pack "$work/smoke.kpf" >/dev/null || exit 1
"$work/bundle/smoke-game" --headless --virtual-clock --frames 10 2>"$work/err"
expect "bundled executable" nonzero $? "error 900050" "smoke.kss" "8 行目"

# A bundle with a preview picture is a screen-saver build. Its arguments, with the option
# letter in either case and after "/" or "-": none or "/c" alone show the version box, "/a N"
# ends at once, "/p N" shows the preview in window N (which needs X11; headless it ends at
# once); anything else runs the game ("/s", but also "/c" or "/p" with the wrong number of
# arguments).
convert -size 16x8 xc:'#3060a0' -type TrueColor BMP3:"$work/preview.bmp" || exit 1
"$kpf" bundle "$kavori" "$work/bundle/saver" --pack "$work/smoke.kpf" --preview "$work/preview.bmp" >/dev/null || exit 1
version_box() {  # name, arguments...
  local name=$1
  shift
  "$work/bundle/saver" --headless --virtual-clock --frames 10 "$@" 2>"$work/err"
  expect "$name" 0 $? "caption: 情報" "スクリーンセーバー" "Version 1.00"
}
runs_game() {  # name, arguments...
  local name=$1
  shift
  "$work/bundle/saver" --headless --virtual-clock --frames 10 "$@" 2>"$work/err"
  expect "$name" nonzero $? "error 900050"
  if grep -q "Version 1.00" "$work/err"; then echo "FAIL $name: the version box showed"; failures=$((failures + 1)); fi
}
version_box "screen saver without arguments"
version_box "screen saver /c" /c
version_box "screen saver -C" -C
"$work/bundle/saver" --headless /a 1234 2>"$work/err"
expect "screen saver /a with a window" 0 $?
"$work/bundle/saver" --headless -P 1234 2>"$work/err"
expect "screen saver -P headless ends at once" 0 $?
if grep -q "error\|Version" "$work/err"; then echo "FAIL -P showed something"; cat "$work/err"; failures=$((failures + 1)); fi
runs_game "screen saver /s runs the game" /s
runs_game "screen saver /c with a window number runs the game" /c 1234
runs_game "screen saver /p without a window runs the game" /p
runs_game "screen saver /a without a window runs the game" /a

[ $failures -eq 0 ] && echo "all packaged-game cases passed"
exit $failures
