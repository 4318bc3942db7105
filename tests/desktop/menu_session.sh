#!/usr/bin/env bash
# Menus on a real X server with a window manager (xvfb-run, openbox): the menu bar above the
# game's client opens its menu when clicked, cascades into a submenu under the pointer (the
# picture of the open menus is compared with its golden picture), a click chooses an item;
# Alt and the mnemonic, the arrows and Enter choose from the keyboard; a pop-up menu opens at
# the pointer. The game shows each menu command it receives in its window title.
#   menu_session.sh KAVORI KSASM GOLDEN_DIR WORK_DIR
# Exits 77 (skipped) when no X server or window manager can be started.
set -u
kavori=$1 ksasm=$2 golden=$3 work=$4

source "$(dirname "$0")/x_session.sh"
x_session 1024x768 xvfb-run xdotool import compare xwininfo openbox xprop -- "$@"

rm -rf "$work"
mkdir -p "$work/run" "$work/game"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
unset DBUS_SESSION_BUS_ADDRESS
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
start_window_manager "$work"

cat >"$work/menus.kss" <<'KSS'
include "system.kss"
project WIDTH=320, HEIGHT=240, TITLE="kvmenu"
*SYSTEM_START
MENU_DEFINE PATH="bar/", CAPTION="bar", KEY=1
MENU_DEFINE PATH="bar/file/", CAPTION="ファイル(&F)", KEY=1
MENU_DEFINE PATH="bar/file/open", CAPTION="開く(&O)\tCtrl+O", KEY=1, ID=101
MENU_DEFINE PATH="bar/file/sep", CAPTION="", KEY=2
MENU_DEFINE PATH="bar/file/sound", CAPTION="音声(&S)", KEY=3, ID=102, CHECKED=1
MENU_DEFINE PATH="bar/file/more/", CAPTION="その他(&M)", KEY=4
MENU_DEFINE PATH="bar/file/more/a", CAPTION="項目A", KEY=1, ID=111
MENU_DEFINE PATH="bar/file/more/b", CAPTION="項目B", KEY=2, ID=112
MENU_DEFINE PATH="bar/file/quit", CAPTION="終了(&X)", KEY=5, ID=103, ENABLED=0
MENU_DEFINE PATH="bar/help", CAPTION="ヘルプ(&H)", KEY=2, ID=201
MENU_DEFINE PATH="pop/", CAPTION="pop", KEY=2
MENU_DEFINE PATH="pop/one", CAPTION="一つ目", KEY=1, ID=301
MENU_DEFINE PATH="pop/two", CAPTION="二つ目", KEY=2, ID=302
WINDOW_SET WINDOW=0, MENU="bar/"
LOOP
  IF MENU_COMMAND != 0
    WINDOW_SET WINDOW=0, TITLE="kvmenu-" + str(MENU_COMMAND)
    LET MENU_COMMAND = 0
  END
  IF KEY_P == 1
    MENU_POPUP PATH="pop/", SHOW=1
  END
  IF KEY_Q > 0
    LOOP_BREAK N=1
  END
  WAIT PASSES=1
END
END_PROGRAM
KSS
"$ksasm" --pack "$work/game/data.kpf" "$work/menus.kss" || { echo "ksasm failed"; exit 1; }

# wait_title TITLE: the id of the first window of that title (up to 10 s).
wait_title() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
  sleep 0.15
}

"$kavori" --game "$work/game" --frames 6000 2>"$work/stderr.txt" &
pid=$!
if id=$(wait_title kvmenu); then
  sleep 0.5
  xdotool windowfocus --sync "$id"
  # The window is taller than the game by the bar; its client keeps 320 x 240.
  size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$size" = "320x260" ] || fail "the window with its menu bar is $size, expected 320x260"
  left=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {print $4}')
  top=$(xwininfo -id "$id" | awk '/Absolute upper-left Y:/ {print $4}')

  # 1. The pointer opens "ファイル" and rests on "その他", whose submenu cascades beside it.
  xdotool mousemove --window "$id" 24 10
  sleep 0.2
  xdotool click 1
  sleep 0.4
  xdotool mousemove --window "$id" 60 87
  sleep 0.6
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "330x150+${left}+${top}" +repage "$work/menu_bar_open.png"
  if ! compare -metric AE "$work/menu_bar_open.png" "$golden/menus_bar_open.png" "$work/diff.png" 2>"$work/ae.txt"; then
    fail "the open menus differ from their golden picture in $(cat "$work/ae.txt") pixels (see $work/menu_bar_open.png)"
  fi
  # Into the submenu and onto "項目A", which is chosen.
  xdotool mousemove --window "$id" 200 87
  sleep 0.3
  xdotool click 1
  wait_title kvmenu-111 >/dev/null || fail "the submenu's item did not reach the game: $(xdotool getwindowname "$id")"

  # 2. Alt+F opens the menu on its first item; Down passes the separator to "音声".
  xdotool windowfocus --sync "$id"
  xdotool key alt+f
  sleep 0.4
  press Down
  press Return
  wait_title kvmenu-102 >/dev/null || fail "the keyboard did not choose 音声: $(xdotool getwindowname "$id")"

  # 3. A pop-up menu at the pointer, worked from the keyboard.
  xdotool windowfocus --sync "$id"
  xdotool mousemove --window "$id" 160 150
  press p
  sleep 0.5
  press Down
  press Down
  press Return
  wait_title kvmenu-302 >/dev/null || fail "the pop-up menu did not choose 二つ目: $(xdotool getwindowname "$id")"

  xdotool windowfocus --sync "$id"
  press q
else
  fail "no window appeared"
fi
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  fail "the game did not end"
  kill $pid
fi
wait $pid
status=$?
[ $status -eq 0 ] || { fail "the engine exited with $status"; cat "$work/stderr.txt"; }

[ $failures -eq 0 ] && echo "all menu cases passed"
exit $failures
