#!/usr/bin/env bash
# The script machine against Lua 5.4 on one loop (command_loop.kss and command_loop.lua):
# 10 million iterations of integer LET arithmetic and an IF, the engine run headless under the
# virtual clock. Prints both rates in iterations per second, the engine's commands per second
# and the ratio, all measured in this one run; the two results must agree.
#   bench/commands/command_loop.sh BUILD_DIR [ITERATIONS]
set -euo pipefail
build=${1:-build/bench}
iterations=${2:-10000000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sed "s/ITERATIONS/$iterations/" "$here/command_loop.kss" >"$work/command_loop.kss"
"$build/tools/ksasm/ksasm" --pack "$work/game/data.kpf" "$work/command_loop.kss"
# A run that ends at once gives the start-up and shutdown time, which is taken off.
printf '*SYSTEM_START\nEND_PROGRAM\n' >"$work/empty.kss"
"$build/tools/ksasm/ksasm" --pack "$work/empty/data.kpf" "$work/empty.kss"

# Each side runs three times, interleaved, and its fastest run counts: on a shared machine the
# slower runs measure the neighbours.
seconds() { date +%s.%N; }
run() { "$build/src/kavori" --game "$1" --headless --virtual-clock --frames 10 >/dev/null 2>&1; }
fastest() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
start="" engine="" luatime=""
for round in 1 2 3; do
  t0=$(seconds); run "$work/empty"; t1=$(seconds)
  run "$work/game"; t2=$(seconds)
  lua=$(lua5.4 "$here/command_loop.lua" "$iterations"); t3=$(seconds)
  start=$(fastest "$start" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')")
  engine=$(fastest "$engine" "$(awk -v a="$t1" -v b="$t2" 'BEGIN { print b - a }')")
  luatime=$(fastest "$luatime" "$(awk -v a="$t2" -v b="$t3" 'BEGIN { print b - a }')")
done

read -r lua_x lua_t <<<"$lua"
saved=$("$build/tools/ksdump/ksdump" "$work/game/save/results.sd" | awk '/data bytes:/ { print $NF }' | tr '\n' ' ')
read -r engine_x engine_t <<<"$saved"
if [ "$engine_x" != "$lua_x" ] || [ "$engine_t" != "$lua_t" ]; then
  echo "the engine computed x=$engine_x t=$engine_t, Lua x=$lua_x t=$lua_t" >&2
  exit 1
fi

# Per iteration: LET, IF, IF_END, LOOP_END, and the two LETs of the branch t times.
commands=$((4 * iterations + 2 * engine_t))
awk -v n="$iterations" -v c="$commands" -v start="$start" -v engine="$engine" -v lua="$luatime" 'BEGIN {
  loop = engine - start; if (loop <= 0) loop = 1e-9
  printf "command loop, %d iterations (%d commands), the fastest of three runs:\n", n, c
  printf "  engine  %.3f s (start-up %.3f s taken off): %.1f M iterations/s, %.1f M commands/s\n", loop, start, n / loop / 1e6, c / loop / 1e6
  printf "  lua5.4  %.3f s: %.1f M iterations/s\n", lua, n / lua / 1e6
  printf "  ratio engine / Lua (iterations per second): %.2f\n", (n / loop) / (n / lua)
}'
