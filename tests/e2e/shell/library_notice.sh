#!/usr/bin/env bash
# The notice of "/info" against the executable itself: every shared library kavori needs (its
# NEEDED entries) must be covered by a line of the notice, and "/info" must show every line.
#   library_notice.sh KAVORI LIBRARY_NOTICE_TXT
# LIBRARY_NOTICE_TXT is the build's list "link name|line" (cmake/LibraryNotice.cmake).
set -u
kavori=$1 listing=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" "$work/empty"
chmod 700 "$XDG_RUNTIME_DIR"
failures=0

# libpng16.so.16 is linked as png16, libstdc++.so.6 as stdc++; a version after a dash is left
# out on both sides (libSDL2-2.0.so.0 is linked as SDL2, libgio-2.0.so.0 as gio-2.0). The
# sanitizer runtimes of a test build are no part of the engine that ships.
readelf -d "$kavori" | sed -n 's/.*(NEEDED).*\[lib\(.*\)\]$/\1/p' |
  sed -E 's/\.so(\..*)?$//; s/-[0-9.]+$//' | grep -vxE '(a|ub|t|l)san' >"$work/needed"
[ -s "$work/needed" ] || { echo "FAIL: readelf shows no libraries of $kavori"; exit 1; }
while read -r name; do
  if ! awk -F'|' -v name="$name" '{ sub(/-[0-9.]+$/, "", $1) } $1 == name { found = 1 } END { exit !found }' \
      "$listing"; then
    echo "FAIL: kavori needs lib$name, which the library notice does not cover"
    failures=$((failures + 1))
  fi
done <"$work/needed"

"$kavori" --game "$work/empty" --headless /info >"$work/out" 2>"$work/err" || {
  echo "FAIL: /info exited with $?"; cat "$work/err"; exit 1; }
cut -d'|' -f2- "$listing" | sort -u >"$work/lines"
while read -r line; do
  if ! grep -qxF -- "$line" "$work/err"; then
    echo "FAIL: /info does not show the line: $line"
    failures=$((failures + 1))
  fi
done <"$work/lines"

[ $failures -eq 0 ] && echo "the notice names all $(wc -l <"$work/needed") libraries kavori needs"
exit $failures
