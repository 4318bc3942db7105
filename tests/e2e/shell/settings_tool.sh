#!/usr/bin/env bash
# kscfg writes the settings files field by field and the engine's next start reads them: the
# save folder chosen with kscfg is where the game's save goes; kscfg shows what it wrote and
# refuses names and values the files do not have.
#   settings_tool.sh KAVORI KSASM KSCFG
set -u
kavori=$1 ksasm=$2 kscfg=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

game=$work/game
mkdir -p "$game"
printf 'project TITLE="tool"\nvar int v = 7\n*SYSTEM_START\nSAVE_WRITE DNO=1, TARGET=v, FILE="slot"\nEND_PROGRAM\n' >"$work/g.kss"
"$ksasm" --pack "$game/data.kpf" "$work/g.kss" || fail "ksasm"

"$kscfg" "$game" save-folder=data fit=stretch drawing=3 word15=2 || fail "kscfg could not write"
[ "$(stat -c %s "$game/kscfg.dat")" = 128 ] || fail "kscfg.dat is not 128 bytes"
[ "$(stat -c %s "$game/kssfs.dat")" = 128 ] || fail "kssfs.dat is not 128 bytes"
# Word 7 (offset 28) holds 2, word 8 (offset 32) 3, word 15 (offset 60) 2; kssfs.dat word 21
# (offset 84) 1.
[ "$(od -An -tx1 -j28 -N8 "$game/kscfg.dat" | tr -d ' \n')" = 0200000003000000 ] || fail "kscfg.dat words 7 and 8"
[ "$(od -An -tx1 -j60 -N4 "$game/kscfg.dat" | tr -d ' \n')" = 02000000 ] || fail "kscfg.dat word 15"
[ "$(od -An -tx1 -j84 -N4 "$game/kssfs.dat" | tr -d ' \n')" = 01000000 ] || fail "kssfs.dat word 21"
"$kscfg" "$game" >"$work/shown" || fail "kscfg could not show"
grep -Eq '^  fit +2  stretch$' "$work/shown" || { fail "kscfg does not show fit=stretch"; cat "$work/shown"; }
grep -Eq '^  save-folder +1  data$' "$work/shown" || fail "kscfg does not show save-folder=data"

"$kavori" --game "$game" --headless --virtual-clock --frames 100 2>"$work/stderr" || { fail "the game exited with $?"; cat "$work/stderr"; }
compgen -G "$XDG_DATA_HOME/MySoftware_SaveData/tool-*/save/*" >/dev/null || fail "the save is not in the data folder kscfg chose"
[ -e "$game/save" ] && fail "the game saved into its own folder"

for wrong in fit=sideways colour=red word32=1 fit; do
  "$kscfg" "$game" "$wrong" 2>"$work/err" && fail "kscfg took $wrong"
  [ $? = 2 ] || fail "kscfg $wrong did not exit with 2"
  grep -q '^kscfg: ' "$work/err" || fail "kscfg $wrong gave no message"
done
cmp -s <("$kscfg" "$game") "$work/shown" || fail "a refused change altered the files"

[ $failures -eq 0 ] && echo "ok: kscfg writes what the engine reads"
exit $failures
