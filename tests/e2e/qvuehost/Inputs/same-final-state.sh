#!/bin/sh
# Compares a debugger run of a fixture program with what the independent simulator recorded
# for it: the same number of instructions before the BREAK, the same registers at the BREAK,
# and the same RAM lines holding a written byte. A .trace records the state before every
# instruction (the run then needs --trace, and both must have as many states); a .end,
# recorded for programs too long for that, holds "instructions N" and the state at the BREAK
# (the run ends with "regs" after "cycles").
# Usage: same-final-state.sh RUN-OUTPUT TRACE-OR-END
set -e
run=$1
recorded=$2
fill=': 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D 9D$'
state='^[0-9A-F]{6} [0-9A-F]{2} '
got_last=$(grep -E "$state" "$run" | tail -n 1)
counted=$(sed -n 's/^cycles: [0-9]*, instructions: //p' "$run")
if head -n 1 "$recorded" | grep -q '^instructions '; then
  want_count=$(sed -n '1s/^instructions //p' "$recorded")
  want_last=$(sed -n 2p "$recorded")
else
  got_lines=$(grep -cE "$state" "$run")
  want_lines=$(grep -vc '^ram' "$recorded")
  [ "$got_lines" = "$want_lines" ] || { echo "traced $got_lines states, recorded $want_lines"; exit 1; }
  want_count=$((want_lines - 1))
  want_last=$(grep -v '^ram' "$recorded" | tail -n 1)
fi
[ "$counted" = "$want_count" ] || { echo "counted $counted instructions, recorded $want_count"; exit 1; }
[ "$got_last" = "$want_last" ] || { echo "at the BREAK: $got_last, recorded $want_last"; exit 1; }
grep -E '^[0-9A-F]{6}:' "$run" | grep -v "$fill" > "$run.ram"
grep '^ram' "$recorded" | sed 's/^ram /00/' | diff "$run.ram" -
echo "same final state: $counted instructions"
