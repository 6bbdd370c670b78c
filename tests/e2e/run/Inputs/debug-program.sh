#!/bin/sh
# Builds one program of tests/run/programs with the run harness and debug information (small
# code model, language extensions on), checks the linked file's DWARF with llvm-dwarfdump
# --verify and runs it in the debugger to a breakpoint on one of its source lines. Prints the
# verifier's last line and whatever it wrote to stderr, then the debugger's session, which
# prints the harness's output count at the stop.
# Usage: debug-program.sh RUNTIME_DIR WORK_DIR NAME LINE [QVUEHOST OPTION...]
set -e
runtime=$1 work=$2 name=$3 line=$4
shift 4
root=$(dirname "$0")/../../../run
source=$root/programs/$name.c
language=
# A C++ program is an Embedded C++ unit; the harness stays C.
[ -f "$source" ] || { source=$root/programs/$name.cpp; language=--ec++; }
out=$work/$name-debug
kvcstm8 --code_model=small -e -r "$root/harness/harness.c" -o "$out-harness.o" > "$out.log" 2>&1
kvcstm8 --code_model=small -e -r $language -Dmain=program_main -I"$root/harness" "$source" -o "$out.o" >> "$out.log" 2>&1
stm8link -o "$out.elf" "$runtime/startup_small.o" "$out-harness.o" "$out.o" "$runtime/kvrt_small.a"
llvm-dwarfdump --verify "$out.elf" > "$out.verify" 2> "$out.verify-err" || true
echo "$name: $(tail -n 1 "$out.verify")"
sed "s/^/$name: stderr: /" "$out.verify-err"
printf 'break %s:%s\nrun\nprint sim_output_count\nquit\n' "${source##*/}" "$line" | qvuehost --driver qvuesim "$@" "$out.elf"
