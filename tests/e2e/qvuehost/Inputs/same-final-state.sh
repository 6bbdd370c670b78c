#!/bin/sh
# Compares a debugger run (with --trace) of a fixture program with the trace recorded from
# the independent simulator: the same number of instructions before the BREAK, the same
# registers at the BREAK, and the same RAM lines holding a written byte.
# Usage: same-final-state.sh RUN-OUTPUT TRACE
set -e
run=$1
trace=$2
fill=': 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D$'
got_lines=$(grep -cE '^[0-9A-F]{6} [0-9A-F]{2} ' "$run")
want_lines=$(grep -vc '^ram' "$trace")
got_last=$(grep -E '^[0-9A-F]{6} [0-9A-F]{2} ' "$run" | tail -n 1)
want_last=$(grep -v '^ram' "$trace" | tail -n 1)
counted=$(sed -n 's/^cycles: [0-9]*, instructions: //p' "$run")
[ "$got_lines" = "$want_lines" ] || { echo "traced $got_lines states, recorded $want_lines"; exit 1; }
[ "$counted" = "$((want_lines - 1))" ] || { echo "counted $counted instructions, recorded $((want_lines - 1))"; exit 1; }
[ "$got_last" = "$want_last" ] || { echo "at the BREAK: $got_last, recorded $want_last"; exit 1; }
grep -E '^[0-9A-F]{6}:' "$run" | grep -v "$fill" > "$run.ram"
grep '^ram' "$trace" | sed 's/^ram /00/' | diff "$run.ram" -
echo "same final state: $counted instructions"
