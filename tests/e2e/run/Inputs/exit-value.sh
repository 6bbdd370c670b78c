#!/bin/sh
# Compiles the C++ units in each code model at -On and at -Ohz, links them (in the order given)
# with the startup code and the library of the model, runs the program from reset to its end on
# the simulator core and prints "NAME MODEL LEVEL X=VALUE": main's return value, left in X.
# A build that fails prints "NAME MODEL LEVEL: failed" and the compiler's or linker's messages.
# Usage: exit-value.sh RUNTIME_DIR WORK_DIR NAME SOURCE...
# CODE_MODELS names the code models (default: small large). Each build leaves WORK_DIR/NAME-
# MODELLEVEL.{hex,map,log} and, per unit, WORK_DIR/UNIT-MODELLEVEL.o (UNIT: the source's name
# without its folder and suffix).
runtime=$1 work=$2 name=$3
shift 3
for model in ${CODE_MODELS:-small large}; do
  startup=startup_far.o
  [ "$model" = small ] && startup=startup_small.o
  for level in -On -Ohz; do
    out=$work/$name-$model$level
    objects=
    built=true
    : > "$out.log"
    for source in "$@"; do
      unit=${source##*/}
      object=$work/${unit%.*}-$model$level.o
      objects="$objects $object"
      kvcstm8 --c++ --code_model=$model $level "$source" -o "$object" >> "$out.log" 2>&1 || built=false
    done
    if $built && stm8link -o "$out.elf" --hex "$out.hex" --map "$out.map" "$runtime/$startup" $objects \
                   "$runtime/kvrt_$model.a" >> "$out.log" 2>&1; then
      echo "$name $model $level $(stm8trace --end "$out.hex" | grep -o 'X=[0-9A-F]*')"
    else
      echo "$name $model $level: failed"
      cat "$out.log"
    fi
  done
done
