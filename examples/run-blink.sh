#!/bin/sh
# Runs the linked blink example on the simulator: stops three times where delay() starts, right
# after main has toggled port D and counted the toggle, and shows the count and the port's
# output register each time. run-blink.sh BUILD_DIR; the addresses come from the link map.
set -e
build=$1
address() { awk -v s="$1" '$4 == s { print $1 }' "$build/blink.map"; }
sed -e "s/DELAY/$(address ??delay)/" -e "s/TOGGLES/$(address ??toggles)/" examples/blink.cmd > "$build/blink.cmd"
"$build/bin/qvuehost" --driver qvuesim -x "$build/blink.cmd" "$build/blink.elf"
