#!/usr/bin/env bash
# kscompile behind the engine: a development folder with a ksasm project (project.ksp and its
# sources, no compiled data) runs from its sources at every start, so a changed source is seen
# at the next start; a mistake stops the start with the source's file and line; a folder's own
# compiler (system/ZORuz) comes before kscompile.
#   kscompile_cases.sh KAVORI KSCOMPILE STAND_IN WORK_DIR
set -u
kavori=$1 kscompile=$2 stand_in=$(realpath "$3") work=$4
rm -rf "$work"
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# run NAME EXPECTED_EXIT PATTERN...: the engine on the game folder; each pattern must appear
# on standard error ("!PATTERN": must not).
run() {
  local name=$1 want=$2
  shift 2
  "$kavori" --game "$game" --headless --virtual-clock --frames 100 >"$work/$name.txt" 2>&1
  local got=$?
  [ "$got" = "$want" ] || { fail "$name: exit code $got, expected $want"; cat "$work/$name.txt"; }
  for pattern in "$@"; do
    if [ "${pattern#!}" != "$pattern" ]; then
      ! grep -q -- "${pattern#!}" "$work/$name.txt" || { fail "$name: the output holds '${pattern#!}'"; cat "$work/$name.txt"; }
    else
      grep -q -- "$pattern" "$work/$name.txt" || { fail "$name: the output lacks '$pattern'"; cat "$work/$name.txt"; }
    fi
  done
  for block in /dev/shm/KAVORICompilerFileMapObject /dev/shm/KAVORICompilerFileMapObject2; do
    [ ! -e "$block" ] || { fail "$name: $block is left behind"; rm -f "$block"; }
  done
  echo "ran $name"
}

# The second script ends the run with a range report of its value, naming its file and line.
game=$work/Game
mkdir -p "$game/scenes"
printf '// the scripts in the order of their numbers\n\nmain.kss\n  scenes/Next.kss\n' >"$game/project.ksp"
printf 'project TITLE="dev"\n*SYSTEM_START\nGOTO *NEXT\n' >"$game/main.kss"
printf '*NEXT\nARGS_ONLY_0 RANGE12=1000000000 + 5\n' >"$game/scenes/Next.kss"
run first 1 "の値 1000000005 は" "scenes/Next.kss" "!message box"
[ ! -e "$game/ksbin" ] || fail "first: compiled data were written into the folder"

printf '*NEXT\nWAIT PASSES=1\nARGS_ONLY_0 RANGE12=1000000000 + 6\n' >"$game/scenes/Next.kss"
run changed 1 "の値 1000000006 は" "3 行目"

# A mistake: every one on standard error as FILE:LINE, and the engine stops without a word.
printf '*NEXT\nARGS_ONLY_0 RANGE12=1000000000 +\nNO_SUCH_COMMAND\n' >"$game/scenes/Next.kss"
run mistake 1 "^scenes/Next.kss:2: " "^scenes/Next.kss:3: unknown command NO_SUCH_COMMAND" "!message box" "!kavori: error"

printf 'main.kss\nscenes/missing.kss\nmain.kss\n' >"$game/project.ksp"
run "project mistakes" 1 "^project.ksp:2: no source file scenes/missing.kss" "^project.ksp:3: main.kss is listed twice"

# kscompile checks a project without an engine, and says so when it is started by hand.
printf 'main.kss\nscenes/Next.kss\n' >"$game/project.ksp"
printf '*NEXT\nEND_PROGRAM\n' >"$game/scenes/Next.kss"
"$kscompile" --check "$game" || fail "--check: the project has no mistake, exit code $?"
(cd "$game" && "$kscompile" ks 2>"$work/alone.txt")
[ $? = 1 ] && grep -q "no engine waits" "$work/alone.txt" || fail "ks without an engine: $(cat "$work/alone.txt")"
run "ends normally" 0 "!error"

# The folder's own compiler wins over kscompile.
mkdir -p "$game/system/ZORuz"
ln -s "$stand_in" "$game/system/ZORuz/ZORuz.exe"
printf 'exit-early 0\nreport %s/stand_in_report.txt\n' "$work" >"$game/stand_in.txt"
run "own compiler first" 1 "!error"
grep -q "^argument ks$" "$work/stand_in_report.txt" 2>/dev/null || fail "own compiler first: the stand-in did not run"

[ $failures -eq 0 ] && echo "all kscompile cases passed"
exit $failures
