#!/usr/bin/env bash
# --confine: the file commands of a game act inside its folder, its save folder and the
# documents folder and nowhere else (absolute names, "..", a link that leads out); the game
# starts its settings program and documents through the desktop's opener, and no other
# program. Without --confine the same script reaches outside, as the file commands always did.
#   confine.sh KAVORI KSASM
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/data
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME" "$work/docs" "$work/bin"
printf 'XDG_DOCUMENTS_DIR="%s/docs"\n' "$work" >"$XDG_CONFIG_HOME/user-dirs.dirs"
# The desktop's opener, as a stand-in that notes what it was given.
printf '#!/bin/sh\necho "$1" >>"%s/opened.txt"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

make_game() {  # FOLDER
  local game=$1
  rm -rf "$game" "$work/outside"
  mkdir -p "$game" "$work/outside"
  echo "hello" >"$game/note.txt"
  echo "a manual" >"$game/manual.txt"
  ln -s "$work/outside" "$game/away"
  printf '#!/bin/sh\necho ran >"%s/outside/tool.txt"\n' "$work" >"$game/tool.sh"
  printf '#!/bin/sh\necho "$1" >"%s/settings.txt"\n' "$work" >"$game/エンジン設定"
  chmod +x "$game/tool.sh" "$game/エンジン設定"
  cat >"$work/files.kss" <<EOF
project TITLE="confined"
var int v = 1
*SYSTEM_START
FILE_OPERATION PATH="note.txt", DEST="$work/outside/copied.txt", COPY=1
FILE_OPERATION PATH="note.txt", DEST="../outside/climbed.txt", COPY=1
FILE_OPERATION PATH="note.txt", DEST="away/linked.txt", COPY=1
FILE_OPERATION FOLDER="$work/outside/made/", MAKE_FOLDER=1
FILE_OPERATION PATH="$work/outside/../outside/../docs/../outside/x", DELETE=1
FILE_OPERATION PATH="tool.sh", RUN_WAIT=1
FILE_OPERATION PATH="note.txt", DEST="inside.txt", COPY=1
FILE_OPERATION PATH="note.txt", DEST="$work/docs/documents.txt", COPY=1
FILE_OPERATION FOLDER="made/deeper/", MAKE_FOLDER=1
FILE_OPERATION PATH="エンジン設定", PARAMETERS="/kscfg", RUN_WAIT=1
FILE_OPERATION PATH="manual.txt", RUN_WAIT=1
SAVE_WRITE DNO=1, TARGET=v, FILE="slot"
END_PROGRAM
EOF
  "$ksasm" --pack "$game/data.kpf" "$work/files.kss" >/dev/null || { echo "ksasm failed"; exit 1; }
}

play() {  # FOLDER OPTION...
  local game=$1
  shift
  rm -f "$work/opened.txt" "$work/settings.txt"
  "$kavori" --game "$game" --headless --virtual-clock --frames 50 "$@" 2>"$work/stderr.txt" ||
    { fail "$* exited with $?"; cat "$work/stderr.txt"; }
}

make_game "$work/game"
mkdir -p "$work/logs"
play "$work/game" --confine --record "$work/logs/run.journal" --audio-capture "$work/logs/run.wav"
grep -q -- '--confine: the game.s files stay in' "$work/stderr.txt" || fail "the confinement was not said"
# What the player names on the command line is written where it is named.
for written in run.journal run.wav; do
  [ -s "$work/logs/$written" ] || fail "the confined run did not write its $written"
done
[ -z "$(ls -A "$work/outside")" ] || fail "the confined game wrote outside: $(ls -A "$work/outside")"
for made in inside.txt made/deeper save/slot.sd; do
  [ -e "$work/game/$made" ] || fail "the confined game could not make $made in its folder"
done
[ -f "$work/docs/documents.txt" ] || fail "the confined game could not write into the documents folder"
[ "$(cat "$work/settings.txt" 2>/dev/null)" = "/kscfg" ] || fail "the settings program did not start"
grep -q "manual.txt\$" "$work/opened.txt" 2>/dev/null || fail "the desktop's opener did not get the document"
grep -q 'tool.sh was not started' "$work/stderr.txt" || fail "the refused program start was not said"

# The same game unconfined reaches outside.
make_game "$work/game"
play "$work/game" --no-confine
for made in copied.txt climbed.txt linked.txt made tool.txt; do
  [ -e "$work/outside/$made" ] || fail "without --confine the game did not make $made outside"
done

[ $failures -eq 0 ] && echo "ok: --confine keeps a game's files and programs to its own"
exit $failures
