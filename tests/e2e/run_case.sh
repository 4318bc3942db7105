#!/usr/bin/env bash
# One end-to-end case: assembles script sources with ksasm, then either runs the game headless
# with kavori and checks its exit code and standard error, or dumps a compiled file with ksdump
# and checks what it shows.
#
#   run_case.sh game --ksasm K --kavori E --dir D [--frames N] [--exit N|nonzero]
#               [--stderr REGEX]... [--engine-option OPT]... [--prepare WORD]... [--check WORD]...
#               -- SOURCE... [-- GAME ARGUMENTS...]
#   run_case.sh dump --ksasm K --ksdump P --dir D --file NAME [--stdout REGEX]... -- SOURCE...
#
# The game folder D is made afresh for every run; games go into one pack archive, which makes
# it a release folder. Regular expressions are extended (grep -E), one per line of output.
# --engine-option adds an engine option (before the game arguments), --env NAME=VALUE a variable
# of the engine's environment. The words of --prepare
# make a command run before the game is assembled (to put more files into D/game), the words of
# --check one run after the engine when its exit code and output were right (to look at what it
# wrote); either failing fails the case. In options and words "{dir}" stands for D.
set -u

mode=$1
shift
ksasm="" kavori="" ksdump="" dir="" frames=600 want_exit=0 file=""
patterns=() engine_options=() prepare=() check=() environment=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --engine-option) engine_options+=("$2"); shift 2 ;;
    --env) environment+=("$2"); shift 2 ;;
    --prepare) prepare+=("$2"); shift 2 ;;
    --check) check+=("$2"); shift 2 ;;
    --ksasm) ksasm=$2; shift 2 ;;
    --kavori) kavori=$2; shift 2 ;;
    --ksdump) ksdump=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --exit) want_exit=$2; shift 2 ;;
    --file) file=$2; shift 2 ;;
    --stderr|--stdout) patterns+=("$2"); shift 2 ;;
    *) echo "run_case.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shift
engine_options=("${engine_options[@]//\{dir\}/$dir}")
prepare=("${prepare[@]//\{dir\}/$dir}")
check=("${check[@]//\{dir\}/$dir}")
sources=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do sources+=("$1"); shift; done
[ $# -gt 0 ] && shift
game_args=("$@")

rm -rf "$dir"
mkdir -p "$dir"
output=$dir/output.txt

check_patterns() {
  local failed=0
  for pattern in "${patterns[@]}"; do
    if ! grep -Eq -e "$pattern" "$output"; then
      echo "missing from the output: $pattern"
      failed=1
    fi
  done
  return $failed
}

if [ "$mode" = dump ]; then
  "$ksasm" -o "$dir/game" "${sources[@]}" || { echo "ksasm failed"; exit 1; }
  "$ksdump" "$dir/game/$file" >"$output" 2>&1
  status=$?
  if [ $status -ne 0 ] || ! check_patterns; then
    echo "ksdump $file exited with $status and showed:"
    cat "$output"
    exit 1
  fi
  exit 0
fi

if [ ${#prepare[@]} -gt 0 ]; then
  mkdir -p "$dir/game"
  "${prepare[@]}" || { echo "preparing the game failed: ${prepare[*]}"; exit 1; }
fi
"$ksasm" --pack "$dir/game/data.kpf" "${sources[@]}" || { echo "ksasm failed"; exit 1; }
env "${environment[@]}" "$kavori" --game "$dir/game" --headless --virtual-clock --frames "$frames" "${engine_options[@]}" \
  -- "${game_args[@]}" >"$dir/stdout.txt" 2>"$output"
status=$?
ok=1
if [ "$want_exit" = nonzero ]; then
  [ $status -ne 0 ] || { echo "the engine exited with 0, a non-zero exit was expected"; ok=0; }
elif [ $status -ne "$want_exit" ]; then
  echo "the engine exited with $status, expected $want_exit"
  ok=0
fi
check_patterns || ok=0
if [ $ok -eq 0 ]; then
  echo "standard error of the engine:"
  cat "$output"
  exit 1
fi
if [ ${#check[@]} -gt 0 ]; then
  "${check[@]}" || { echo "the check failed: ${check[*]}"; exit 1; }
fi
exit 0
