#!/bin/sh
# Builds one program of tests/run/programs with the run harness in each code model, links it
# with the library of that code model and of the data model the options name, runs it from
# reset to the harness's end on the simulator core and compares what it printed with the
# program's .expected; prints one line per model and fails at the first difference.
# Usage: run-program.sh RUNTIME_DIR WORK_DIR NAME [--c++ | --c++0x | --exceptions] [KVCSTM8 OPTION...]
# CODE_MODELS, when set, names the code models to run in (a program may fit only some).
set -e
runtime=$1 work=$2 name=$3
shift 3
root=$(dirname "$0")/../../../run
source=$root/programs/$name.c
language=
# A .cpp program is an Embedded C++ unit (a C++ one with --c++), a .cc one a C++ unit without
# exceptions (with them after --exceptions); the harness stays C.
cplusplus="--c++ --no_exceptions"
[ -f "$source" ] || { source=$root/programs/$name.cpp; language=--ec++; }
[ -f "$source" ] || { source=$root/programs/$name.cc; language=$cplusplus; }
if [ "$1" = --c++ ]; then language=$cplusplus; shift; fi
if [ "$1" = --c++0x ]; then language="--c++0x --no_exceptions"; shift; fi
if [ "$1" = --exceptions ]; then language=--c++; shift; fi
# The library of the data model the options name: kvrt_<code model>.a for the default one.
data=medium
for option in "$@"; do
  case $option in --data_model=*) data=${option#--data_model=} ;; esac
done
for model in ${CODE_MODELS:-small medium large}; do
  startup=startup_far.o
  [ "$model" = small ] && startup=startup_small.o
  library=kvrt_$model.a
  [ "$data" = medium ] || library=kvrt_${model}_$data.a
  out=$work/$name-$model
  kvcstm8 --code_model=$model "$@" "$root/harness/harness.c" -o "$out-harness.o" > "$out.log" 2>&1
  kvcstm8 --code_model=$model $language "$@" -Dmain=program_main -I"$root/harness" "$source" -o "$out.o" >> "$out.log" 2>&1
  stm8link -o "$out.elf" --hex "$out.hex" --map "$out.map" "$runtime/$startup" "$out-harness.o" "$out.o" \
    "$runtime/$library"
  stm8trace --end --map "$out.map" --ram sim_output:sim_output_count "$out.hex" > "$out.end"
  sed -n '/^text sim_output: /,$p' "$out.end" | tail -n +2 > "$out.printed"
  # abort's stop, after what the program printed.
  if grep -q '^registers .* X=DEAD ' "$out.end"; then printf '<abort>\n' >> "$out.printed"; fi
  if ! diff "$root/programs/$name.expected" "$out.printed"; then
    echo "$name $model: printed differs"
    exit 1
  fi
  echo "$name $model: ok"
done
