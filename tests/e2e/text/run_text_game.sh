#!/usr/bin/env bash
# One text game: assembles the sources into a pack beside the asset files, runs the game
# headless under the virtual clock with the answers file and the input journal, checks standard
# error (the dialogs print what they show) and standard output, compares the screenshots with
# the reviewed golden pictures (pixel for pixel) and what the game saved into save/results.sd,
# as ksdump shows it, with the expected values.
#
#   run_text_game.sh --ksasm K --kavori E --ksdump D --dir DIR --expect FILE [--answers FILE]
#                    [--journal FILE] [--asset FILE]... [--golden DIR --shot NAME@FRAME]...
#                    [--stderr REGEX]... [--stdout REGEX]... [--frames N] [--arg ARG]... -- SOURCE...
# With KAVORI_UPDATE_GOLDEN=1 the screenshots are written into the golden folder instead, and
# the run fails so that each new picture is looked at before it is committed.
set -u

ksasm="" kavori="" ksdump="" dir="" expect="" answers="" journal="" golden="" frames=600
stderr_checks=() stdout_checks=() engine_args=() assets=() shots=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --ksasm) ksasm=$2; shift 2 ;;
    --kavori) kavori=$2; shift 2 ;;
    --ksdump) ksdump=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --expect) expect=$2; shift 2 ;;
    --answers) answers=$2; shift 2 ;;
    --journal) journal=$2; shift 2 ;;
    --asset) assets+=("$2"); shift 2 ;;
    --golden) golden=$2; shift 2 ;;
    --shot) shots+=("$2"); shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --stderr) stderr_checks+=("$2"); shift 2 ;;
    --stdout) stdout_checks+=("$2"); shift 2 ;;
    --arg) engine_args+=("$2"); shift 2 ;;
    *) echo "run_text_game.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shift
rm -rf "$dir"
mkdir -p "$dir"

"$ksasm" --pack "$dir/game/data.kpf" "$@" || { echo "ksasm failed"; exit 1; }
for asset in "${assets[@]}"; do cp "$asset" "$dir/game/"; done
[ -n "$answers" ] && engine_args+=(--answers "$answers")
[ -n "$journal" ] && engine_args+=(--replay "$journal")
for shot in "${shots[@]}"; do engine_args+=(--screenshot "$dir/${shot%@*}.png@${shot#*@}"); done
"$kavori" --game "$dir/game" --headless --virtual-clock --frames "$frames" "${engine_args[@]}" \
  >"$dir/stdout.txt" 2>"$dir/stderr.txt"
status=$?
if [ $status -ne 0 ]; then
  echo "the engine exited with $status; standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
for pattern in "${stderr_checks[@]}"; do
  grep -Pzq -- "$pattern" "$dir/stderr.txt" || { echo "standard error lacks: $pattern"; cat "$dir/stderr.txt"; exit 1; }
done
for pattern in "${stdout_checks[@]}"; do
  grep -Pzq -- "$pattern" "$dir/stdout.txt" || { echo "standard output lacks: $pattern"; cat "$dir/stdout.txt"; exit 1; }
done
for shot in "${shots[@]}"; do
  name=${shot%@*}
  if [ "${KAVORI_UPDATE_GOLDEN:-}" = 1 ]; then
    cp "$dir/$name.png" "$golden/$name.png"
    echo "wrote $golden/$name.png: look at it before committing"
    failed_update=1
    continue
  fi
  [ -f "$dir/$name.png" ] || { echo "no screenshot $name"; exit 1; }
  differing=$(compare -metric AE "$golden/$name.png" "$dir/$name.png" null: 2>&1)
  [ "$differing" = 0 ] || { echo "$name: $differing pixels differ from $golden/$name.png (this run: $dir/$name.png)"; exit 1; }
done
[ -n "${failed_update:-}" ] && exit 1
if ! bash "$(dirname "$0")/../compare_saved_results.sh" "$ksdump" "$dir/game/save/results.sd" "$expect" "$dir"; then
  echo "standard error:"
  cat "$dir/stderr.txt"
  exit 1
fi
exit 0
