#!/usr/bin/env bash
# Frame pacing seen from outside: the demo played headless in real time (no virtual clock) for
# 600 frames, about 10 s, with --frame-log; then the 50th and 99th percentile of the error of
# each frame period, |period - 1000 / rate ms|, the period measured between the moments two
# frames' pacing waits ended (where their presentation begins). The first frame, whose period
# holds the start-up, does not count.
#   bench/shell/frame_pacing.sh BUILD_DIR [FRAMES]
set -euo pipefail
build=${1:-build/bench}
frames=${2:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The demo is played from a copy, so that its saves and settings stay out of the build.
cp -r "$build/demo/game" "$work/game"
status=0
"$build/src/kavori" --game "$work/game" --headless --frames "$frames" --frame-log "$work/frames.txt" \
  >/dev/null 2>"$work/stderr.txt" || status=$?
if [ $status -ne 2 ]; then
  echo "the demo ended with exit code $status before its $frames frames:" >&2
  cat "$work/stderr.txt" >&2
  exit 1
fi

awk -v frames="$frames" '
  function percentile(values, n, p,    i) { i = int(p * n + 0.999999); if (i < 1) i = 1; return values[i] }
  function sorted(values, n,    i, j, t) {
    for (i = 2; i <= n; ++i) { t = values[i]; for (j = i - 1; j >= 1 && values[j] > t; --j) values[j + 1] = values[j]; values[j + 1] = t }
  }
  NR == 1 { next }
  {
    if (NR > 2 && $5 >= 0 && paced >= 0) { e = ($5 - paced) - 1e6 / $2; error[++n] = e < 0 ? -e : e }
    paced = $5
  }
  END {
    if (n == 0) { print "the frame log holds no periods" > "/dev/stderr"; exit 1 }
    sorted(error, n)
    printf "frame pacing, the demo headless in real time, %d frames (%d periods):\n", frames, n
    printf "  period error p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", percentile(error, n, 0.5) / 1000, percentile(error, n, 0.99) / 1000, error[n] / 1000
  }' "$work/frames.txt"
