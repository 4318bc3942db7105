#!/usr/bin/env bash
# The compiler bridge with stand-in compilers: the engine starts the folder's compiler with "ks",
# takes its files as the first source of compiled data, enters the project folder it names,
# stops without a message of its own when the compiler fails, shows "KAVORIコンパイラと
# データ通信が出来ませんでした。" for a delivery that does not hold together, and leaves no
# shared-memory block behind, also when a quit signal comes while it waits for the compiler.
#   bridge_cases.sh KAVORI KSASM STAND_IN WORK_DIR
set -u
kavori=$1 ksasm=$2 stand_in=$(realpath "$3") work=$4
rm -rf "$work"
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
shm=/dev/shm
blocks=("$shm/KAVORICompilerFileMapObject" "$shm/KAVORICompilerFileMapObject2")
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# Two games that tell which of them ran: each stops with a range report of its own number.
for which in 1 2; do
  printf '*SYSTEM_START\nARGS_ONLY_0 RANGE12=1000000000 + %s\n' "$which" >"$work/game$which.kss"
  "$ksasm" -o "$work/built$which" "$work/game$which.kss" || { echo "ksasm failed"; exit 1; }
done
mkdir -p "$work/nothing"

# new_game NAME COMPILER_PATH: a game folder with the stand-in at that path (relative).
new_game() {
  local dir=$work/$1
  mkdir -p "$dir/$(dirname "$2")"
  ln -s "$stand_in" "$dir/$2"
  echo "report $dir/report.txt" >"$dir/stand_in.txt"
  echo "$dir"
}

# run NAME DIR EXPECTED_EXIT [--stderr PATTERN | --not PATTERN]...
run() {
  local name=$1 dir=$2 want=$3
  shift 3
  "$kavori" --game "$dir" --headless --virtual-clock --frames 100 >"$dir/out.txt" 2>&1
  local got=$?
  [ "$got" = "$want" ] || { fail "$name: exit code $got, expected $want"; cat "$dir/out.txt"; }
  while [ $# -gt 0 ]; do
    case $1 in
      --stderr) grep -q -- "$2" "$dir/out.txt" || { fail "$name: the output lacks '$2'"; cat "$dir/out.txt"; } ;;
      --not) ! grep -q -- "$2" "$dir/out.txt" || { fail "$name: the output holds '$2'"; cat "$dir/out.txt"; } ;;
    esac
    shift 2
  done
  for block in "${blocks[@]}"; do
    [ ! -e "$block" ] || { fail "$name: $block is left behind"; rm -f "$block"; }
  done
  echo "ran $name"
}

expect_report() {  # DIR PATTERN: the stand-in saw this
  grep -q -- "$2" "$1/report.txt" 2>/dev/null || { fail "$(basename "$1"): the stand-in's report lacks '$2'"; cat "$1/report.txt"; }
}

# N files delivered win over the folder's own loose data; the compiler is found whatever the
# case of its path; a block a crashed run left behind is replaced.
dir=$(new_game delivered "SYSTEM/zoruz/ZORUZ.EXE")
cp -r "$work/built2/ksbin" "$dir/"
echo "files $work/built1/ksbin" >>"$dir/stand_in.txt"
for block in "${blocks[@]}"; do printf 'left behind' >"$block"; chmod 644 "$block"; done
run delivered "$dir" 1 --stderr "の値 1000000001 は"
expect_report "$dir" "^argument ks$"
expect_report "$dir" "^version 481$"
expect_report "$dir" "^game folder $dir/$"
expect_report "$dir" "^control 0600 uid $(id -u)$"
expect_report "$dir" "^data 0600 uid $(id -u) size [1-9]"

# N = 0: the folder's loose data run; the program may lack the ".exe".
dir=$(new_game none "system/ZORuz/ZORuz")
cp -r "$work/built2/ksbin" "$dir/"
echo "files $work/nothing" >>"$dir/stand_in.txt"
run "no files" "$dir" 1 --stderr "の値 1000000002 は"
expect_report "$dir" "^data 0600 uid $(id -u) size 16$"

# The project folder written back becomes the current folder: its loose data are found.
dir=$(new_game project "system/ZORuz/ZORuz.exe")
mkdir -p "$dir/Project"
cp -r "$work/built2/ksbin" "$dir/Project/"
printf 'files %s\nfolder %s\n' "$work/nothing" "$dir/Project" >>"$dir/stand_in.txt"
run "project folder" "$dir" 1 --stderr "の値 1000000002 は"

# A result other than 1, and an end before signalling: the engine stops without a word.
dir=$(new_game failed "system/ZORuz/ZORuz.exe")
printf 'files %s\nresult 2\n' "$work/built1/ksbin" >>"$dir/stand_in.txt"
run "result 2" "$dir" 1 --not "message box" --not "error" --not "1000000001"
dir=$(new_game early "system/ZORuz/ZORuz.exe")
echo "exit-early 3" >>"$dir/stand_in.txt"
run "exit before signalling" "$dir" 1 --not "message box" --not "error"
expect_report "$dir" "^argument ks$"

# A delivery whose counts, lengths or sizes run past what it has is refused with the message.
for kind in count-past name-past data-past no-nul negative-size huge-size folder-no-nul; do
  dir=$(new_game "hostile-$kind" "system/ZORuz/ZORuz.exe")
  printf 'files %s\nhostile %s\n' "$work/built1/ksbin" "$kind" >>"$dir/stand_in.txt"
  run "hostile $kind" "$dir" 1 --stderr "KAVORIコンパイラとデータ通信が出来ませんでした。" --not "1000000001"
done

# A compiler that cannot run is no compiler.
dir=$work/not-executable
mkdir -p "$dir/system/ZORuz"
printf 'not a program' >"$dir/system/ZORuz/ZORuz.exe"
run "not executable" "$dir" 1 --stderr "KAVORIコンパイラを起動できませんでした。"

# A quit signal while the engine waits for its compiler ends both: the engine shuts down by
# the signal and asks the compiler to end; no block is left.
dir=$work/quit-while-compiling
mkdir -p "$dir/system/ZORuz"
printf '#!/bin/sh\necho $$ >"%s/compiler.pid"\nexec sleep 60\n' "$dir" >"$dir/system/ZORuz/ZORuz.exe"
chmod +x "$dir/system/ZORuz/ZORuz.exe"
"$kavori" --game "$dir" --headless --virtual-clock --frames 100 >"$dir/out.txt" 2>&1 &
engine=$!
for _ in $(seq 100); do [ -s "$dir/compiler.pid" ] && break; sleep 0.05; done
kill -TERM $engine
for _ in $(seq 100); do kill -0 $engine 2>/dev/null || break; sleep 0.05; done
if kill -0 $engine 2>/dev/null; then
  fail "quit while compiling: the engine still waits"
  kill -KILL $engine
fi
wait $engine
got=$?
[ $got = 143 ] || { fail "quit while compiling: exit status $got, expected 143"; cat "$dir/out.txt"; }
# Ended, or a zombie waiting for a parent that reaps it.
running() { [ -e "/proc/$1" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
for _ in $(seq 40); do running "$(cat "$dir/compiler.pid")" || break; sleep 0.05; done
! running "$(cat "$dir/compiler.pid")" || fail "quit while compiling: the compiler runs on"
for block in "${blocks[@]}"; do
  [ ! -e "$block" ] || { fail "quit while compiling: $block is left behind"; rm -f "$block"; }
done
echo "ran quit while compiling"

# Another user's block is not replaced (only root can make one here).
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  dir=$(new_game foreign "system/ZORuz/ZORuz.exe")
  echo "files $work/built1/ksbin" >>"$dir/stand_in.txt"
  printf 'theirs' >"${blocks[0]}"
  chown nobody "${blocks[0]}"
  "$kavori" --game "$dir" --headless --virtual-clock --frames 100 >"$dir/out.txt" 2>&1
  got=$?
  [ $got = 1 ] && grep -q "KAVORIコンパイラとデータ通信が出来ませんでした。" "$dir/out.txt" ||
    { fail "foreign block: exit code $got"; cat "$dir/out.txt"; }
  [ "$(cat "${blocks[0]}")" = theirs ] || fail "foreign block: it was replaced"
  rm -f "${blocks[0]}"
  echo "ran foreign block"
fi

[ $failures -eq 0 ] && echo "all compiler bridge cases passed"
exit $failures
