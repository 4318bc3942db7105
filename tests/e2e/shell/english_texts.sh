#!/usr/bin/env bash
# The engine's own texts under an English locale: a box of the engine shows its English form
# after the Japanese, a built-in report too, with the location's labels and the dialog's button
# in English; the game's own box keeps its texts and gets English buttons, which still answer to
# their Japanese names. KAVORI_LANG=ja keeps Japanese under any locale.
#   english_texts.sh KAVORI KSASM
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
# english ARGS...: the engine under an English locale (no KAVORI_LANG), standard error in $work/err.
english() { env -u KAVORI_LANG -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 "$kavori" "$@" 2>"$work/err"; }
# has TEXT: standard error holds TEXT, line breaks and all.
has() { grep -qzF -- "$1" "$work/err" || { fail "standard error lacks: $1"; sed 's/^/  | /' "$work/err"; }; }

# A box of the engine: a folder without compiled data cannot start the compiler.
mkdir -p "$work/empty"
english --game "$work/empty" --headless --frames 10
has $'[message box] caption: \nKAVORIコンパイラを起動できませんでした。\n\nThe KAVORI compiler could not be started.\nbuttons: [OK]'

# A built-in report: a script that runs past its end; and the game's own box before it.
mkdir -p "$work/game"
cat >"$work/game.kss" <<'KSS'
var int answer
*SYSTEM_START
MESSAGE_BOX CAPTION="確認", TEXT="続きを読みますか？", YES_NO=1, TARGET=answer
WAIT PASSES=1
KSS
"$ksasm" --pack "$work/game/data.kpf" "$work/game.kss" 2>/dev/null || fail "ksasm"
printf 'いいえ\n' >"$work/answers"
english --game "$work/game" --headless --virtual-clock --frames 20 --answers "$work/answers"
status=$?
[ $status = 1 ] || fail "the report did not end the run with 1 (got $status)"
has $'[message box] caption: 確認\n続きを読みますか？\nbuttons: [Yes] No\nanswer: No'
has $'[File]\ngame.kss\n\n[Place]\nline 4\n\n[What happened]\n\nスクリプトの最後のコマンドを越えて'
has $'or a jump.\nbuttons: [Exit]'

# KAVORI_LANG=ja keeps the engine's texts Japanese under the English locale.
KAVORI_LANG=ja LANG=en_US.UTF-8 "$kavori" --game "$work/empty" --headless --frames 10 2>"$work/err"
grep -q 'The KAVORI compiler' "$work/err" && fail "KAVORI_LANG=ja still shows English"
has $'KAVORIコンパイラを起動できませんでした。\nbuttons: [OK]'

[ $failures -eq 0 ] && echo "ok: the engine's own texts in English, the game's as they are"
exit $failures
