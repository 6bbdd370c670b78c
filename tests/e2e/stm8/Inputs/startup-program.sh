#!/bin/sh
# Builds a start-up test program: startup-program.sh RUNTIME INPUTS OUT MODEL RESULT, MODEL
# small or large, RESULT the answer of __low_level_init (1 or 0) or "none" for a program
# without one. Writes OUT/MODEL-RESULT.elf, .hex, .map, and .cmd: the debugger's commands
# that run to the stop and show the registers, `seen`, `order` and the RAM routine.
set -e
runtime=$1 inputs=$2 out=$3 model=$4 result=$5
far=0
[ "$model" = large ] && far=1
name=$out/$model-$result
asmprobe --source --elf -DFAR=$far -o $name-main.o $inputs/startup-main.s
objects="$runtime/startup_$([ $far = 1 ] && echo far || echo small).o $name-main.o"
if [ "$result" != none ]; then
  asmprobe --source --elf -DFAR=$far -DRESULT=$result -o $name-lowlevel.o $inputs/startup-lowlevel.s
  objects="$objects $name-lowlevel.o"
fi
stm8link -o $name.elf --hex $name.hex --map $name.map $objects $runtime/kvrt_$model.a
address() { awk -v s="$1" '$3 == "global" && $4 == s { print $1 }' $name.map; }
printf 'run\nregs\nx/10 %s\nx/4 %s\nx/3 %s\nquit\n' $(address seen) $(address order) $(address ramfunc) > $name.cmd
