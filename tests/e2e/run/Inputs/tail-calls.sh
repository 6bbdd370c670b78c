#!/bin/sh
# Builds tail-calls.c with debug information in one code model and prints what the tests of
# tail-jumping code read: main's value at the end of the run, the DWARF verifier's verdict
# and its error output, the unwind checker's summary against a traced run, the debugger's
# stops at relay's line and at the line of scale it jumps to (with the backtrace there and
# the return of finish), and how many bytes relay and main are shorter than with the calls
# kept (-On makes no tail jumps).
# Usage: tail-calls.sh RUNTIME_DIR WORK_DIR MODEL
set -e
runtime=$1 work=$2 model=$3
startup=startup_far.o
[ "$model" = small ] && startup=startup_small.o
inputs=$(cd "$(dirname "$0")" && pwd)
cd "$work"
cp "$inputs/tail-calls.c" tail.c
kvcstm8 --code_model="$model" -r tail.c -o "$model.o" > "$model.cc" 2>&1
kvcstm8 --code_model="$model" -On tail.c -o "$model-calls.o" > "$model-calls.cc" 2>&1
stm8link -o "$model.elf" --hex "$model.hex" "$runtime/$startup" "$model.o" "$runtime/kvrt_$model.a"
echo "$model $(stm8trace --end "$model.hex" | grep -o 'X=[0-9A-F]*')"
llvm-dwarfdump --verify "$model.elf" 2> "$model.verify-errors" | tail -1
wc -c < "$model.verify-errors"
llvm-dwarfdump --debug-frame "$model.elf" > "$model.frames"
# The runtime places the virtual registers at 0; the stack ends at 0x1800.
stm8trace --watch 0:16 --watch 1780:128 "$model.hex" > "$model.trace"
python3 "$inputs/unwind_check.py" "$model.frames" "$model.trace" --vregs 0
printf 'break tail.c:9\nbreak tail.c:5\nrun\ncontinue\nprint seen\nbacktrace\nfinish\nquit\n' | qvuehost --driver qvuesim "$model.elf"
llvm-readelf -s "$model-calls.o" "$model.o" 2> /dev/null |
  awk '$4 == "FUNC" && ($8 == "relay" || $8 == "main") { if ($8 in kept) print $8, "saves", kept[$8] - $3; else kept[$8] = $3 }'
