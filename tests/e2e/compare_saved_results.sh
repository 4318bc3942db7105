#!/usr/bin/env bash
# Compares what a test game saved into its results file with the expected values. ksdump's
# "  DNO 1 at 4112: kind 0, ..., variable var1000" and "    int[8], 64 data bytes: 1 2" become
# "DNO 1 var1000: int[8]: 1 2"; a group's "    var1000: int, 8 data bytes: 1" becomes
# "DNO 1 var1000: int: 1". In the expected file, lines starting with "#" and empty lines are
# comments. Prints the difference (- expected, + saved) and exits 1 when they differ.
#
#   compare_saved_results.sh KSDUMP RESULTS_FILE EXPECTED_FILE WORK_DIR
set -u
ksdump=$1 results=$2 expect=$3 work=$4

[ -f "$results" ] || { echo "the game saved no results ($results)"; exit 1; }
"$ksdump" "$results" | awk '
  /^  DNO [0-9]+ at / { dno = $2; variable = ($(NF - 1) == "variable") ? $NF : ""; next }
  /^    / {
    line = substr($0, 5)
    sub(/, [0-9]+ data bytes:/, ":", line)
    if (variable != "") print "DNO " dno " " variable ": " line
    else print "DNO " dno " " line
  }' >"$work/actual.txt"
grep -v -e '^#' -e '^[[:space:]]*$' "$expect" >"$work/expected.txt"
if ! diff -u "$work/expected.txt" "$work/actual.txt"; then
  echo "the saved results differ from the expected values (- expected, + saved)"
  exit 1
fi
exit 0
