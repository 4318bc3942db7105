#!/usr/bin/env bash
# The script machine against Lua 5.4, each loop beside the same work in Lua, the engine run
# headless under the virtual clock:
#   command loop (command_loop.kss, .lua): integer LET arithmetic and an IF;
#   call loop (call_loop.kss, .lua): a GOSUB with two parameters and a RETURN with a value;
#   string loop (string_loop.kss, .lua): texts of an array joined, cut with ARRAY and compared
#   with IF.
# For each loop: both rates in iterations per second, the engine's commands per second and the
# ratio, all measured in this one run; the two results must agree (the engine's through its
# save file and ksdump, Lua's printed).
# The default of 30 million iterations keeps the start-up that is taken off (some 40 ms) small
# beside the fastest loop's time; at 10 million it was as long as the loop itself.
#   bench/commands/command_loop.sh BUILD_DIR [ITERATIONS]
set -euo pipefail
build=${1:-build/bench}
iterations=${2:-30000000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A run that ends at once gives the start-up and shutdown time, which is taken off.
printf '*SYSTEM_START\nEND_PROGRAM\n' >"$work/empty.kss"
"$build/tools/ksasm/ksasm" --pack "$work/empty/data.kpf" "$work/empty.kss"

seconds() { date +%s.%N; }
run() { "$build/src/kavori" --game "$1" --headless --virtual-clock --frames 10 >/dev/null 2>&1; }
fastest() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

# measure NAME HEADING COMMANDS_PER_ITERATION COMMANDS_PER_RESULT_T
# The engine's command count is COMMANDS_PER_ITERATION per iteration and, when the loop counts
# something in t (its last result), COMMANDS_PER_RESULT_T for each one counted.
measure() {
  local name=$1 heading=$2 per_iteration=$3 per_t=$4
  sed "s/ITERATIONS/$iterations/" "$here/$name.kss" >"$work/$name.kss"
  rm -rf "$work/game"
  "$build/tools/ksasm/ksasm" --pack "$work/game/data.kpf" "$work/$name.kss"
  # Each side runs three times, interleaved, and its fastest run counts: on a shared machine
  # the slower runs measure the neighbours.
  local start="" engine="" luatime="" lua="" round t0 t1 t2 t3
  for round in 1 2 3; do
    t0=$(seconds); run "$work/empty"; t1=$(seconds)
    run "$work/game"; t2=$(seconds)
    lua=$(lua5.4 "$here/$name.lua" "$iterations" | tr '\t' ' '); t3=$(seconds)
    start=$(fastest "$start" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')")
    engine=$(fastest "$engine" "$(awk -v a="$t1" -v b="$t2" 'BEGIN { print b - a }')")
    luatime=$(fastest "$luatime" "$(awk -v a="$t2" -v b="$t3" 'BEGIN { print b - a }')")
  done

  local saved
  saved=$("$build/tools/ksdump/ksdump" "$work/game/save/results.sd" | awk '/data bytes:/ { print $NF }' | tr '\n' ' ')
  saved=${saved% }
  if [ "$saved" != "$lua" ]; then
    echo "$heading: the engine computed $saved, Lua $lua" >&2
    exit 1
  fi
  local t=0
  [ "$per_t" -eq 0 ] || t=${saved##* }
  local commands=$((per_iteration * iterations + per_t * t))
  awk -v h="$heading" -v n="$iterations" -v c="$commands" -v start="$start" -v engine="$engine" -v lua="$luatime" 'BEGIN {
    loop = engine - start; if (loop <= 0) loop = 1e-9
    printf "%s, %d iterations (%d commands), the fastest of three runs:\n", h, n, c
    printf "  engine  %.3f s (start-up %.3f s taken off): %.1f M iterations/s, %.1f M commands/s\n", loop, start, n / loop / 1e6, c / loop / 1e6
    printf "  lua5.4  %.3f s: %.1f M iterations/s\n", lua, n / lua / 1e6
    printf "  ratio engine / Lua (iterations per second): %.2f\n", (n / loop) / (n / lua)
  }'
}

# Per iteration: LET, IF, IF_END, LOOP_END, and the two LETs of the branch t times.
measure command_loop "command loop" 4 2
# Per iteration: GOSUB, RETURN, LET, LOOP_END.
measure call_loop "call loop" 4 0
# Per iteration: LET, ARRAY, IF, IF_END, LOOP_END, and the LET of the branch t times.
measure string_loop "string loop" 5 1
