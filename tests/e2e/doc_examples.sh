#!/usr/bin/env bash
# Assembles every ```kss example of docs/tools.md, so the language description cannot drift
# from the assembler. An example without a "*SYSTEM_START" label gets one in front; every
# example gets an END_PROGRAM after it.
#   doc_examples.sh KSASM docs/tools.md WORK_DIR
set -u
ksasm=$1 doc=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
awk -v dir="$work" '
  /^```kss$/ { n++; file = sprintf("%s/example%02d.kss", dir, n); inside = 1; next }
  /^```$/ && inside { inside = 0; close(file); next }
  inside { print > file }
' "$doc"
count=0 failed=0
for example in "$work"/example*.kss; do
  [ -e "$example" ] || break
  count=$((count + 1))
  source=${example%.kss}.full.kss
  { grep -q '^\*SYSTEM_START$' "$example" || echo '*SYSTEM_START'; cat "$example"; echo 'END_PROGRAM'; } >"$source"
  if ! "$ksasm" -o "$work/out" "$source"; then
    echo "the example $(basename "$example") of $doc does not assemble:"
    cat "$example"
    failed=1
  fi
done
[ $count -gt 0 ] || { echo "no examples found in $doc"; exit 1; }
echo "$count examples assembled"
exit $failed
