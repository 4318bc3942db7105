#!/usr/bin/env bash
# Files from outside that once grew without end or hung the engine are refused with a report
# that names them: a journal or an answers file that is a device, a pipe or larger than its
# bound, a registry store larger than its bound, a preview bitmap whose size runs past the
# bundle; a replayed journal that leaves the game paused where no frame passes ends the run; a
# settings file that is a pipe is as good as none. A program the engine starts sees
# no descriptor of the engine.
#   outside_inputs.sh KAVORI KSASM KPF
set -u
kavori=$1 ksasm=$2 kpf=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

make_game() {  # NAME SOURCE-TEXT
  printf '%s' "$2" >"$work/$1.kss"
  "$ksasm" --pack "$work/$1/data.kpf" "$work/$1.kss" >/dev/null || { echo "ksasm $1 failed"; exit 1; }
}
make_game plain $'project TITLE="plain"\n*SYSTEM_START\nEND_PROGRAM\n'

# refused OPTION FILE PATTERN: the start ends within seconds with exit 1 and PATTERN on
# standard error.
refused() {
  timeout 20 "$kavori" --game "$work/plain" --headless --virtual-clock --frames 10 "$1" "$2" 2>"$work/stderr.txt"
  local status=$?
  [ $status -eq 1 ] || fail "$1 $2: exit status $status"
  grep -q -- "$3" "$work/stderr.txt" || { fail "$1 $2: no \"$3\""; cat "$work/stderr.txt"; }
}
mkfifo "$work/pipe"
truncate -s 300M "$work/long.journal"
truncate -s 5M "$work/long.answers"
refused --replay /dev/zero "the journal /dev/zero: it is not a regular file"
refused --replay "$work/pipe" "the journal $work/pipe: it is not a regular file"
refused --replay "$work/long.journal" "the journal $work/long.journal: it holds more than 256 MiB"
refused --answers /dev/urandom "the answers file /dev/urandom: it is not a regular file"
refused --answers "$work/long.answers" "the answers file $work/long.answers: it holds more than 4 MiB"

# A game that stops while its window is inactive waits inside a command, where no frame passes:
# only an event of that frame ends the pause. A journal that activates the window later, or
# never, ends the run with a report instead of waiting past the frame limit.
make_game paused $'project TITLE="paused"\n*SYSTEM_START\nSYSTEM_SET RUN_INACTIVE=0\nLOOP\n  WAIT TIME=5\nEND\n'
paused_replay() {  # NAME EXPECTED-STATUS JOURNAL-LINES
  printf 'kavori-journal 1\n0 Activated 0 0 0 0 0 -\n3 Deactivated 0 0 0 0 0 -\n%s' "$3" >"$work/$1.journal"
  timeout 20 "$kavori" --game "$work/paused" --headless --virtual-clock --frames 20 --replay "$work/$1.journal" \
    2>"$work/stderr.txt"
  local status=$?
  [ $status -eq "$2" ] || { fail "a replay that $1: exit status $status"; cat "$work/stderr.txt"; }
}
paused_replay "activates in the frame it paused" 2 $'4 Activated 0 0 0 0 0 -\n'
paused_replay "activates a frame later" 1 $'5 Activated 0 0 0 0 0 -\n'
grep -q "the replayed journal leaves the game paused in frame 4" "$work/stderr.txt" ||
  fail "a stranded pause was not reported"
paused_replay "never activates" 1 ""

# A settings file that is a pipe nobody writes: the game starts as without one.
mkfifo "$work/plain/kscfg.dat" "$work/plain/kssfs.dat"
timeout 20 "$kavori" --game "$work/plain" --headless --virtual-clock --frames 10 2>"$work/stderr.txt" ||
  fail "settings files that are pipes: exit status $?"
rm "$work/plain/kscfg.dat" "$work/plain/kssfs.dat"

# A registry store beyond its bound is not read, once said; the game goes on without values.
make_game registry $'project TITLE="registry"\nvar str v\n*SYSTEM_START\nREGISTRY_READ KEY="HKEY_CURRENT_USER\\\\Software\\\\X", VALUE="a", TARGET=v\nREGISTRY_READ KEY="HKEY_CURRENT_USER\\\\Software\\\\X", VALUE="a", TARGET=v\nMESSAGE_BOX TEXT="value [" + v + "]"\nEND_PROGRAM\n'
mkdir -p "$XDG_CONFIG_HOME/kavori"
{ printf '[HKEY_CURRENT_USER\\Software\\X]\na=1\n'; head -c 5M /dev/zero | tr '\0' ';'; } >"$XDG_CONFIG_HOME/kavori/registry.ini"
"$kavori" --game "$work/registry" --headless --virtual-clock --frames 10 2>"$work/stderr.txt" ||
  fail "a large registry store: exit status $?"
[ "$(grep -c 'registry.ini is not read: it holds more than 4 MiB' "$work/stderr.txt")" -eq 1 ] ||
  { fail "a large registry store was not refused once"; cat "$work/stderr.txt"; }
grep -q 'value \[\]' "$work/stderr.txt" || fail "a value of a refused store was read"

# A preview size that runs past the bundle: said, and nothing allocated for it.
convert -size 8x8 xc:red BMP3:"$work/preview.bmp" 2>/dev/null || printf 'BM' >"$work/preview.bmp"
"$kpf" bundle "$kavori" "$work/saver" --pack "$work/plain/data.kpf" --preview "$work/preview.bmp" >/dev/null ||
  fail "kpf bundle failed"
engine_size=$(stat -c %s "$kavori")
printf '\xf0\xff\xff\x7f' | dd of="$work/saver" bs=1 seek=$((engine_size + 8)) conv=notrunc status=none
chmod +x "$work/saver"
timeout 20 "$work/saver" --headless /p 1 2>"$work/stderr.txt"
grep -q "the preview bitmap of $work/saver is not shown" "$work/stderr.txt" ||
  { fail "a preview size past the file was not refused"; cat "$work/stderr.txt"; }

# A started program gets descriptors 0, 1 and 2 only: not the engine's (its pack, its lock,
# its journal), nor one the engine itself inherited (7 here).
make_game spawn $'project TITLE="spawn"\n*SYSTEM_START\nFILE_OPERATION PATH="fds.sh", RUN_WAIT=1\nEND_PROGRAM\n'
printf '#!/bin/sh\nexec ls /proc/self/fd >"%s/fds.txt"\n' "$work" >"$work/spawn/fds.sh"
chmod +x "$work/spawn/fds.sh"
"$kavori" --game "$work/spawn" --headless --virtual-clock --frames 10 --record "$work/spawn.journal" \
  7>"$work/inherited.txt" 2>"$work/stderr.txt" || fail "the spawning game: exit status $?"
# ls itself holds the listing open as 3.
[ "$(tr '\n' ' ' <"$work/fds.txt" 2>/dev/null)" = "0 1 2 3 " ] ||
  fail "the started program had the descriptors $(tr '\n' ' ' <"$work/fds.txt" 2>/dev/null)"

[ $failures -eq 0 ] && echo "ok: outside files refused by name, started programs see no engine descriptor"
exit $failures
