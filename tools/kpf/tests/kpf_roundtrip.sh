#!/usr/bin/env bash
# kpf round trip: a folder of files packed stored and with zlib, with and without repair data,
# listed, verified and extracted again must come back byte for byte; a damaged byte is mended
# from the repair data; unreadable input fails with a message naming the file and leaves no
# output behind.
#   kpf_roundtrip.sh PATH_TO_KPF
set -euo pipefail
kpf=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The fixture: names in lower case (entries are stored lower-cased), nested folders, an empty
# file, a file of several 1024-byte blocks that sorts first, and a Japanese name.
mkdir -p game/ksbin game/bg/sub game/se
head -c 5000 /dev/urandom > game/a_big.bin
printf 'KSE table' > game/ksbin/kse.kbn
: > game/bg/empty.png
head -c 70000 /dev/zero | tr '\0' 'x' > game/bg/sub/wide.bmp
printf 'sound' > game/se/効果音.ogg

"$kpf" --help | grep -q 'kpf create' || fail "--help prints no usage"
if "$kpf" >/dev/null 2>&1; then fail "no arguments must exit non-zero"; fi
{ "$kpf" 2>&1 || true; } | grep -q 'kpf create' || fail "no arguments print no usage"

for mode in --store --zlib; do
  for repair in "" --repair; do
    rm -rf out && mkdir out
    "$kpf" create data.kpf game $mode $repair
    listing=$("$kpf" list data.kpf)
    echo "$listing" | grep -q 'ksbin\\kse.kbn' || fail "list lacks ksbin\\kse.kbn ($mode $repair)"
    echo "$listing" | grep -q 'se\\効果音.ogg' || fail "list lacks the Japanese name ($mode $repair)"
    kind=stored; [ "$mode" = --zlib ] && kind=zlib
    [ "$(echo "$listing" | grep -c "[0-9] $kind ")" -eq 5 ] || fail "list shows another compression than $kind"
    "$kpf" verify data.kpf > verify.txt || fail "verify failed on an intact archive ($mode $repair)"
    "$kpf" extract data.kpf -o out
    diff -r game out || fail "extracted files differ ($mode $repair)"
  done
done

# One damaged byte in the first entry's data (right after the directory): repairable with the
# repair data, and extraction still gives the original bytes.
"$kpf" create damaged.kpf game --store --repair
dirsize=$(od -An -t u4 -j 12 -N 4 damaged.kpf | tr -d ' ')
pos=$((32 + dirsize + 100))
orig=$(od -An -t u1 -j "$pos" -N 1 damaged.kpf | tr -d ' ')
printf "$(printf '\\%03o' $(((orig + 1) % 256)))" | dd of=damaged.kpf bs=1 seek="$pos" conv=notrunc status=none
if "$kpf" verify damaged.kpf > verify.txt; then fail "verify passed a damaged archive"; fi
grep -q '^repairable  a_big.bin' verify.txt || fail "verify does not name the repairable entry"
rm -rf out && "$kpf" extract damaged.kpf -o out
cmp game/a_big.bin out/a_big.bin || fail "the repaired entry differs"

# An archive written inside the folder it packs leaves its own previous version out.
"$kpf" create game/self.kpf game && "$kpf" create game/self.kpf game
"$kpf" list game/self.kpf | grep -q 'self.kpf' && fail "the archive packed itself"
rm game/self.kpf

# Only the named entries are extracted.
rm -rf out && "$kpf" extract data.kpf -o out ksbin/kse.kbn
[ "$(find out -type f | wc -l)" -eq 1 ] && cmp game/ksbin/kse.kbn out/ksbin/kse.kbn || fail "named extraction"

# Unreadable input: a message naming the file, a non-zero exit, no output and no temporary file.
mkdir locked && printf 'x' > locked/secret.bin && chmod 000 locked/secret.bin
if [ "$(id -u)" -ne 0 ]; then
  if "$kpf" create bad.kpf locked 2> err.txt; then fail "unreadable input accepted"; fi
  grep -q 'secret.bin' err.txt || fail "the error does not name the unreadable file"
fi
if "$kpf" create bad.kpf missing_folder 2> err.txt; then fail "missing input accepted"; fi
grep -q 'missing_folder' err.txt || fail "the error does not name the missing input"
if "$kpf" list missing.kpf 2> err.txt; then fail "list of a missing archive succeeded"; fi
grep -q 'missing.kpf' err.txt || fail "the error does not name the missing archive"
if "$kpf" list game/a_big.bin 2> err.txt; then fail "list of a non-archive succeeded"; fi
ls bad.kpf* 2>/dev/null && fail "a failed create left output behind"

echo "kpf round trip passed"
