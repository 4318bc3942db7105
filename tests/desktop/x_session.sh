# Sourced by the desktop tests: the X server and the window manager they run on, and the
# bounded waits they share (a window that does not come fails within seconds).
#
#   x_session WxH TOOL... -- "$@"   exits 77 (skipped) when a tool is missing; otherwise runs
#                                  the calling script again under xvfb-run on a WxH screen, or,
#                                  already there, exits 77 without a display
#   start_window_manager DIR       openbox (its output in DIR/openbox.txt), ended with the
#                                  script; exits 77 when it does not come up
#   fail TEXT...                   says so and counts the failed case in $failures
#   window TITLE [EXCEPT_ID]       the id of a shown window of that title other than EXCEPT_ID
#   geometry ID                    the window's size, WxH
#   wait_size ID WxH               the window's size once it is WxH, or what it is after 5 s

failures=0

x_session() {
  local screen=$1
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    command -v "$1" >/dev/null || { echo "$1 is missing: skipped"; exit 77; }
    shift
  done
  shift
  if [ -z "${KV_IN_XVFB:-}" ]; then
    export KV_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" bash "$0" "$@"
  fi
  [ -n "${DISPLAY:-}" ] || { echo "no X server: skipped"; exit 77; }
}

start_window_manager() {
  openbox >"$1/openbox.txt" 2>&1 &
  x_session_wm=$!
  trap 'kill $x_session_wm 2>/dev/null' EXIT
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start: skipped"
  exit 77
}

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

window() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      [ "$id" != "${2:-}" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }

wait_size() {
  local got=""
  for _ in $(seq 50); do
    got=$(geometry "$1")
    [ "$got" = "$2" ] && break
    sleep 0.1
  done
  echo "$got"
}
