#!/usr/bin/env bash
# `cmake --install` into a staging folder: the engine, the tools, the demo with its save-folder
# file, the icon in both sizes and a desktop entry whose command names the installed engine and
# the installed demo by the prefix given at install time (not the build's).
#   check_install.sh BUILD_DIR WORK_DIR
set -u
build=$1
work=$2
prefix=/opt/kavori-check

rm -rf "$work"
mkdir -p "$work"
if ! DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1; then
  cat "$work/install.txt"
  exit 1
fi
root=$work/root$prefix
failed=0
for file in bin/kavori bin/kscompile bin/ksasm bin/kpf bin/ksdump bin/kscfg bin/kimageset share/kavori/demo/data.kpf share/kavori/demo/movie/opening.mpg share/kavori/demo/kssfs.dat \
            share/applications/kavori.desktop share/icons/hicolor/256x256/apps/kavori.png \
            share/icons/hicolor/48x48/apps/kavori.png; do
  if [ ! -s "$root/$file" ]; then
    echo "not installed: $file"
    failed=1
  fi
done
[ -x "$root/bin/kavori" ] || { echo "bin/kavori is not executable"; failed=1; }
entry=$root/share/applications/kavori.desktop
if ! grep -qx "Exec=\"$prefix/bin/kavori\" --game \"$prefix/share/kavori/demo\"" "$entry"; then
  echo "the desktop entry does not start the installed demo:"
  grep '^Exec=' "$entry"
  failed=1
fi
grep -qx 'Icon=kavori' "$entry" || { echo "the desktop entry names no icon kavori"; failed=1; }
for size in 256 48; do
  got=$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x$size/apps/kavori.png" 2>/dev/null)
  [ "$got" = "${size}x$size" ] || { echo "the ${size}x$size icon is $got"; failed=1; }
done
# Index 21 of the 32 words is the save-folder mode: 1, the user's data folder.
mode=$(od -An -t d4 -j 84 -N 4 "$root/share/kavori/demo/kssfs.dat" | tr -d ' ')
[ "$mode" = 1 ] || { echo "the installed demo's save-folder mode is $mode, not 1"; failed=1; }
exit $failed
