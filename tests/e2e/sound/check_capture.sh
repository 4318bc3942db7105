#!/usr/bin/env bash
# check_capture.sh CHECKER DIR MODE ARGS...: turns the engine's capture DIR/capture.wav into raw
# 16-bit samples and hands them to capture_check MODE DIR/capture.raw ARGS...
set -euo pipefail
checker=$1 dir=$2 mode=$3
shift 3
sox "$dir/capture.wav" -t raw -e signed-integer -b 16 -L "$dir/capture.raw"
exec "$checker" "$mode" "$dir/capture.raw" "$@"
