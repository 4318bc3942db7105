#!/usr/bin/env bash
# docs/commands.md is what commands-doc writes from tools/commands.def and
# tools/commands.descriptions (so the reference cannot drift from the assembler), and every
# example in it assembles.
#   commands_doc.sh COMMANDS_DOC KSASM SOURCE_DIR WORK_DIR
set -u
generator=$1 ksasm=$2 source=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
"$generator" "$source/tools/commands.def" "$source/tools/commands.descriptions" "$work/commands.md" || exit 1
if ! cmp -s "$work/commands.md" "$source/docs/commands.md"; then
  echo "docs/commands.md is not what commands-doc writes; run: cmake --build BUILD --target commands_doc"
  diff -u "$source/docs/commands.md" "$work/commands.md" | head -40
  exit 1
fi
bash "$(dirname "$0")/doc_examples.sh" "$ksasm" "$source/docs/commands.md" "$work/examples"
