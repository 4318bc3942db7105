#!/usr/bin/env bash
# The notification-area icon on a private session bus (dbus-daemon --session) with the test's
# own panel (sni_watcher): the panel reads the icon's properties (its 16 x 16 layer as an ARGB
# pixmap, the tip) and its menu's layout; an item clicked in that menu, and the icon's own
# pop-up menu after a right click, reach the game as menu commands.
#   tray_session.sh KAVORI KSASM SNI_WATCHER WORK_DIR
# Exits 77 (skipped) when dbus-daemon is missing.
set -u
kavori=$1 ksasm=$2 watcher=$3 work=$4
command -v dbus-daemon >/dev/null || { echo "dbus-daemon is missing: skipped"; exit 77; }

rm -rf "$work"
mkdir -p "$work/run" "$work/game"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

dbus-daemon --session --address="unix:path=$work/bus" --nofork --nopidfile >"$work/dbus.log" 2>&1 &
bus=$!
trap 'kill $bus 2>/dev/null' EXIT
for _ in $(seq 50); do [ -S "$work/bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"

cat >"$work/tray.kss" <<'KSS'
include "system.kss"
*SYSTEM_START
var int a
LAYER_SET PATH="icon", FILE="icon.png", KEY=1
MENU_DEFINE PATH="t/", CAPTION="t", KEY=1
MENU_DEFINE PATH="t/open", CAPTION="ウィンドウを開く(&O)", KEY=1, ID=51
MENU_DEFINE PATH="t/sep", CAPTION="", KEY=2
MENU_DEFINE PATH="t/sound", CAPTION="音声", KEY=3, ID=53, CHECKED=1
MENU_DEFINE PATH="t/quit", CAPTION="終了", KEY=4, ID=54, ENABLED=0
MENU_DEFINE PATH="t/close", CAPTION="閉じる", KEY=5, ID=52
TRAY_ICON SHOW=1, TIP="星屑の帰り道", LAYER="icon", MENU="t/"
LOOP
  IF MENU_COMMAND != 0
    LOOP_BREAK N=1
  END
  WAIT PASSES=1
END
LET a = MENU_COMMAND
TRAY_ICON SHOW=0
ARGS_ONLY_0 RANGE12=1000000000 + a
KSS
convert -size 16x16 "xc:#ff8000" "PNG32:$work/game/icon.png"
"$ksasm" --pack "$work/game/data.kpf" "$work/tray.kss" || { echo "ksasm failed"; exit 1; }

# run NAME WATCHER_ARGS...: the panel first, then the game; both outputs kept.
run() {
  local name=$1
  shift
  "$watcher" "$@" >"$work/$name.panel" 2>&1 &
  local panel=$!
  for _ in $(seq 50); do grep -q ready "$work/$name.panel" && break; sleep 0.1; done
  "$kavori" --game "$work/game" --headless --frames 1200 --answers "$work/answers.txt" 2>"$work/$name.stderr"
  wait $panel
}

printf '%s\n' "閉じる" >"$work/answers.txt"
run click --click "ウィンドウを開く(_O)"
grep -q "の値 1000000051 は" "$work/click.stderr" || fail "the clicked item did not reach the game: $(cat "$work/click.stderr")"
for line in "registered item" "Id=kavori" "Status=Active" "Menu=/MenuBar" "ToolTip=星屑の帰り道" "IconName=" \
            "IconPixmap=16x16 bytes=1024 first=ffff8000" \
            "item 1 label='ウィンドウを開く(_O)' enabled=true visible=true" "item 1 type='separator'" \
            "item 1 label='音声' enabled=true visible=true toggle-type='checkmark' toggle-state=1" \
            "item 1 label='終了' enabled=false"; do
  grep -qF -- "$line" "$work/click.panel" || fail "the panel did not see: $line"
done

run context --context-menu
grep -q "^\[pop-up menu\]" "$work/context.stderr" || fail "a right click on the icon showed no pop-up menu"
grep -q "の値 1000000052 は" "$work/context.stderr" || fail "the pop-up menu's item did not reach the game: $(cat "$work/context.stderr")"

# Without a panel the game goes on and says once why the icon is not shown.
"$kavori" --game "$work/game" --headless --virtual-clock --frames 30 2>"$work/nopanel.stderr"
[ "$(grep -c "no panel on the session bus" "$work/nopanel.stderr")" = 1 ] || fail "without a panel: $(cat "$work/nopanel.stderr")"

[ $failures -eq 0 ] && echo "all icon cases passed"
exit $failures
