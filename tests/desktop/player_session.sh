#!/usr/bin/env bash
# What a player meets around the game, on a real X server (xvfb-run, no X core fonts) with a
# window manager (openbox): the engine's settings window (/kscfg, for a game without a settings
# program of its own) changed by keys and a click, and the next start of the game reading what
# it wrote; the engine's error dialog under an English locale; the game chooser of a kavori
# started where no game is, listing a game played before and starting it. Screenshots stay in
# WORK_DIR.
#   player_session.sh KAVORI KSASM KSCFG WORK_DIR
# Exits 77 (skipped) when no X server or window manager can be started. Every wait is bounded.
set -u
kavori=$1 ksasm=$2 kscfg=$3 work=$4

for tool in xvfb-run xdotool import openbox xprop; do
  command -v $tool >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
if [ -z "${KV_IN_XVFB:-}" ]; then
  export KV_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x960x24 -nolisten tcp" bash "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "no X server: skipped"; exit 77; }

rm -rf "$work"
mkdir -p "$work/run" "$work/config" "$work/data" "$work/state"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
export SDL_AUDIODRIVER=dummy KAVORI_LANG=ja
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
openbox >"$work/openbox.txt" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "openbox did not start: skipped"; exit 77; }

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# window TITLE: the id of a shown window of exactly that title (up to 10 s). The titles are
# compared here, as xdotool's own pattern does not match every Japanese title.
window() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# focus ID: SDL takes a focus on X11 only 200 ms after the desktop gave it.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.4; }
keys() { xdotool key "$@"; sleep 0.15; }
# finish PID NAME WANTED_STATUS: waits up to 10 s for the engine to end, then kills it.
finish() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    fail "$2: the engine still runs"
    kill -9 "$1"
  fi
  wait "$1"
  local status=$?
  [ $status -eq "$3" ] || fail "$2: the engine exited with $status, expected $3"
  return 0
}

# 1. The settings window: the save folder (the eighth field) is stepped from the game folder to
# the user's data folder with Tab and Right, the drawing method with a click on its right arrow;
# Enter is OK. The files hold what was chosen and the game's next start saves where it says.
game=$work/settings/game
mkdir -p "$game"
printf 'project TITLE="kvdesk-settings"\nvar int v = 5\n*SYSTEM_START\nSAVE_WRITE DNO=1, TARGET=v, FILE="slot"\nEND_PROGRAM\n' \
  >"$work/settings/game.kss"
"$ksasm" --pack "$game/data.kpf" "$work/settings/game.kss" || fail "settings: ksasm"
"$kavori" --game "$game" -- /kscfg >"$work/settings/stdout.txt" 2>"$work/settings/stderr.txt" &
pid=$!
if id=$(window "エンジン設定"); then
  sleep 0.3
  import -window root "$work/settings/opened.png"
  focus "$id"
  keys Tab Tab Tab Tab Tab Tab Tab
  keys Right
  eval "$(xdotool getwindowgeometry --shell "$id")"
  # The drawing method's field: its right arrow, at the end of the first row of fields.
  xdotool mousemove --window "$id" $((WIDTH - 20)) 45 click 1
  sleep 0.3
  import -window root "$work/settings/changed.png"
  keys Return
else
  fail "settings: no window appeared"
fi
finish $pid settings 0
grep -q '^\[settings window\] caption: エンジン設定$' "$work/settings/stderr.txt" || fail "settings: the window is not on standard error"
shown=$("$kscfg" "$game")
grep -Eq '^  save-folder +1  data$' <<<"$shown" || { fail "settings: kssfs.dat does not hold the data folder"; echo "$shown"; }
grep -Eq '^  drawing +3  cpu-nearest$' <<<"$shown" || { fail "settings: kscfg.dat does not hold the click's drawing method"; echo "$shown"; }
"$kavori" --game "$game" --headless --virtual-clock --frames 100 2>"$work/settings/next.txt" || fail "settings: the next start failed"
compgen -G "$XDG_DATA_HOME/MySoftware_SaveData/kvdesk-settings-*/save/*" >/dev/null ||
  fail "settings: the next start did not save into the data folder"

# 2. Under an English locale the error dialog shows the report in Japanese and English, with
# the location's labels and its button in English; Enter ends it.
game=$work/english/game
mkdir -p "$game"
printf 'project TITLE="kvdesk-english"
*SYSTEM_START
WAIT PASSES=1
' >"$work/english/game.kss"
"$ksasm" --pack "$game/data.kpf" "$work/english/game.kss" 2>/dev/null || fail "english: ksasm"
env -u KAVORI_LANG LANG=en_GB.UTF-8 "$kavori" --game "$game" --frames 1000 >"$work/english/stdout.txt" \
  2>"$work/english/stderr.txt" &
pid=$!
if id=$(window "KAVORI Debug Info."); then
  sleep 0.4
  import -window root "$work/english/dialog.png"
  focus "$id"
  keys Return
else
  fail "english: no error dialog appeared"
fi
finish $pid english 1
grep -q '^buttons: \[Exit\]$' "$work/english/stderr.txt" || fail "english: the dialog's button is not Exit"
grep -q '^The script ran past its last command.$' "$work/english/stderr.txt" || fail "english: the report has no English"

# 3. The game chooser: kavori alone in a folder lists the game played recently (as the file of
# recent games in the state folder holds it); Enter plays it, and it is the newest game of the
# list afterwards with its title.
game=$work/chooser/game
mkdir -p "$game" "$work/chooser/alone" "$XDG_STATE_HOME/kavori"
printf 'project TITLE="kvdesk-chosen"
*SYSTEM_START
WAIT PASSES=30
END_PROGRAM
' >"$work/chooser/game.kss"
"$ksasm" --pack "$game/data.kpf" "$work/chooser/game.kss" || fail "chooser: ksasm"
cp "$kavori" "$work/chooser/alone/kavori"
printf '%s	%s
/no/such/game	gone
' "$game" "played before" >"$XDG_STATE_HOME/kavori/recent-games"
"$work/chooser/alone/kavori" >"$work/chooser/stdout.txt" 2>"$work/chooser/stderr.txt" &
pid=$!
if id=$(window "KAVORI - ゲームを選ぶ"); then
  sleep 0.3
  import -window root "$work/chooser/chooser.png"
  focus "$id"
  keys Return
  window kvdesk-chosen >/dev/null || fail "chooser: the chosen game did not open its window"
else
  fail "chooser: no chooser appeared"
fi
finish $pid chooser 0
grep -q "^  > played before  -  $game\$" "$work/chooser/stderr.txt" || fail "chooser: the recent game is not listed"
grep -q "no/such/game" "$work/chooser/stderr.txt" && fail "chooser: a folder without a game is listed"
[ "$(head -1 "$XDG_STATE_HOME/kavori/recent-games")" = "$game	kvdesk-chosen" ] ||
  fail "chooser: the played game is not the newest of the list: $(head -1 "$XDG_STATE_HOME/kavori/recent-games")"

[ $failures -eq 0 ] && echo "all player-session cases passed"
exit $failures
