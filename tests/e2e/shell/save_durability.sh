#!/usr/bin/env bash
# Saves survive what can happen to a running engine:
# - killed (SIGKILL) at many points of a save, the file on disk always loads whole, and the
#   temporary files the kills leave are removed when the folder is next saved into (only the
#   engine's own names, only once they are stale);
# - a quit signal while saving ends the save whole, shuts down and releases the guards;
# - a file-size limit (ulimit -f) and a read-only game folder are reported with the system's
#   reason (27, 30), the old save kept and no temporary left;
# - the file reaches the disk before the rename, the folder after it (under strace).
#   save_durability.sh KAVORI KSASM
set -u
kavori=$1 ksasm=$2
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# The saver rewrites one file without end, each generation a new DNO 2 and one changed element
# of DNO 1, so a file mixed from two generations shows; the checker loads both entries. Forty
# more copies of the array (DNO 10 to 49) make the writing most of each save's time, so the
# kills land in it.
cat >"$work/saver.kss" <<'EOF'
project TITLE="saves"
include "system.kss"
var int big[20000]
var int gen
*SYSTEM_START
LOOP 20000
  LET big[LOOP_COUNT - 1] = (LOOP_COUNT * 2654435761) % 1000003
END
LOOP 40
  SAVE_WRITE DNO=LOOP_COUNT + 9, TARGET=big, FILE="slot"
END
FILE_OPERATION FOLDER="saving", MAKE_FOLDER=1
LOOP
  LET gen += 1
  LET big[gen % 20000] = gen
  SAVE_WRITE DNO=1, TARGET=big
  SAVE_WRITE DNO=2, TARGET=gen, FILE="slot"
END
EOF
cat >"$work/checker.kss" <<'EOF'
project TITLE="saves"
include "system.kss"
var int big[20000]
var int gen
*SYSTEM_START
SAVE_LOAD FILE="slot", DNO=2, TARGET=gen
SAVE_LOAD FILE="slot", DNO=1, TARGET=big
IF gen > 0 && big[gen % 20000] == gen
  MESSAGE_BOX TEXT="consistent " + str(gen)
ELSE
  MESSAGE_BOX TEXT="mixed " + str(gen)
END
END_PROGRAM
EOF
printf 'project TITLE="saves"\nvar int v = 5\n*SYSTEM_START\nSAVE_WRITE DNO=3, TARGET=v, FILE="slot"\nEND_PROGRAM\n' \
  >"$work/once.kss"
for game in saver checker once; do
  "$ksasm" --pack "$work/$game/data.kpf" "$work/$game.kss" >/dev/null || { echo "ksasm $game failed"; exit 1; }
done
# All three games share the saver's save folder.
mkdir -p "$work/saver/save"
ln -s "$work/saver/save" "$work/checker/save"
ln -s "$work/saver/save" "$work/once/save"
save=$work/saver/save

# start_saver: runs the saver until the first save of its loop is on disk.
start_saver() {
  rm -rf "$work/saver/saving"
  "$kavori" --game "$work/saver" --headless 2>"$work/saver.txt" &
  pid=$!
  for _ in $(seq 500); do
    [ -d "$work/saver/saving" ] && [ "$save/slot.sd" -nt "$work/saver/saving" ] && return 0
    sleep 0.01
  done
  fail "the saver wrote no save"
  return 1
}
# check NAME: the checker loads the save whole.
check() {
  "$kavori" --game "$work/checker" --headless --virtual-clock --frames 50 >/dev/null 2>"$work/checker.txt"
  grep -q '^consistent [0-9]' "$work/checker.txt" || { fail "$1: the save does not load whole"; cat "$work/checker.txt"; }
}
temporaries() { find "$save" -maxdepth 1 -name 'slot.sd.tmp??????' | wc -l; }

# Killed at many points: after the first save, at offsets across the rewrites.
for i in $(seq 0 11); do
  start_saver || break
  sleep "0.$(printf '%03d' $((i * 37 % 400)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  check "killed $i"
done
echo "$(temporaries) of 12 kills landed inside a save's write"
# What such a kill leaves, in case none did: half a save under a temporary name.
head -c 100000 "$save/slot.sd" >"$save/slot.sd.tmpKILLED"

# The next save removes the killed saves' temporaries once they are stale, and nothing else.
# Temporaries younger than a minute may belong to a save still running in another game that
# shares the folder: they stay.
touch "$save/notes.tmp12345" "$save/other.sd.tmpAB-DEF"
left=$(temporaries)
"$kavori" --game "$work/once" --headless --virtual-clock --frames 50 2>"$work/once.txt" || fail "a fresh save failed"
[ "$(temporaries)" -eq "$left" ] || fail "fresh temporaries were removed"
find "$save" -maxdepth 1 -name '*.tmp*' -exec touch -d '2 minutes ago' {} +
"$kavori" --game "$work/once" --headless --virtual-clock --frames 50 2>"$work/once.txt" || fail "a later save failed"
[ "$(temporaries)" -eq 0 ] || fail "stale temporaries stayed: $(ls "$save")"
[ -f "$save/notes.tmp12345" ] && [ -f "$save/other.sd.tmpAB-DEF" ] || fail "a file of another name was removed"
check "after the clean-up"

# A quit signal while saving: the save in progress ends whole, the engine shuts down.
for signal in TERM INT HUP; do
  start_saver || break
  sleep 0.1
  kill -"$signal" "$pid"
  ended=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || { ended=1; break; }; sleep 0.05; done
  [ $ended -eq 1 ] || fail "SIG$signal did not end the engine"
  wait "$pid" 2>/dev/null
  status=$?
  pid=""
  [ $status -eq $((128 + $(kill -l $signal))) ] || fail "SIG$signal: exit status $status"
  [ "$(temporaries)" -eq 0 ] || fail "SIG$signal left a temporary file"
  [ -z "$(ls "$XDG_RUNTIME_DIR")" ] || fail "SIG$signal left $(ls "$XDG_RUNTIME_DIR")"
  check "SIG$signal"
done

# A file-size limit: the write fails like a full disk, with the system's reason.
cp "$save/slot.sd" "$work/before.sd"
(ulimit -f 64; exec "$kavori" --game "$work/once" --headless --virtual-clock --frames 50) 2>"$work/limit.txt"
status=$?
[ $status -eq 1 ] || fail "under a file-size limit the engine ended with $status"
grep -q 'error 102140' "$work/limit.txt" && grep -q '(27: ' "$work/limit.txt" ||
  { fail "the file-size limit was not reported as 102140 with code 27"; cat "$work/limit.txt"; }
cmp -s "$save/slot.sd" "$work/before.sd" || fail "the failed write changed the old save"
[ "$(temporaries)" -eq 0 ] || fail "the failed write left a temporary file"

# A read-only game folder: the report gives the real cause, EROFS (30), not a later ENOENT.
mkdir -p "$work/ro"
cp "$work/once/data.kpf" "$work/ro/"
if unshare -rm true 2>/dev/null; then
  unshare -rm sh -c 'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" &&
                     exec "$2" --game "$1" --headless --virtual-clock --frames 50' sh "$work/ro" "$kavori" \
    2>"$work/ro.txt"
  grep -q 'error 102140' "$work/ro.txt" && grep -q '(30: ' "$work/ro.txt" ||
    { fail "a read-only game folder was not reported with code 30"; cat "$work/ro.txt"; }
else
  echo "note: no user namespaces here; the read-only folder case is skipped"
fi

# The order under strace: the temporary file synced, renamed over the save, the folder synced.
if command -v strace >/dev/null && strace -f -o /dev/null true 2>/dev/null; then
  # LeakSanitizer cannot run under ptrace: a sanitizer build leaves it out for this run.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -y -qq -e trace=fsync,fdatasync,rename,renameat,renameat2 -o "$work/trace.txt" \
    "$kavori" --game "$work/once" --headless --virtual-clock --frames 50 2>/dev/null
  order=$(grep -E 'slot\.sd|save>' "$work/trace.txt" | sed -E \
    -e 's/.*fsync\([0-9]+<[^>]*slot\.sd\.tmp[^>]*>\).*/file-sync/' \
    -e 's/.*rename.*slot\.sd\.tmp.*slot\.sd".*/rename/' \
    -e 's/.*fsync\([0-9]+<[^>]*\/save>\).*/folder-sync/' | grep -E '^(file-sync|rename|folder-sync)$' | tr '\n' ' ')
  [ "$order" = "file-sync rename folder-sync " ] || { fail "sync and rename order: '$order'"; cat "$work/trace.txt"; }
else
  echo "note: strace cannot trace here; the order of sync and rename is not checked"
fi

[ $failures -eq 0 ] && echo "ok: saves survive kills, quit signals, a size limit and a read-only folder"
exit $failures
