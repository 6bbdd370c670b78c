#!/bin/sh
# Builds the program the run test and its fixture share, into the folder given: the start-up
# and main assembled by asmprobe, the data, vector table and virtual registers made by
# elfscript, all linked by stm8link into program.elf, program.hex and program.map. The
# tools come from PATH.
set -e
inputs=$(cd "$(dirname "$0")" && pwd)
cd "$1"
asmprobe --elf '--extern=CSTACK$$Limit' '--extern=.init_table$$Base' '--extern=.init_table$$Limit' \
  '--extern=?b0' '--extern=?b1' '--extern=?b2' '--extern=?b4' '--extern=?b5' '--extern=?b6' '--extern=?b7' \
  '--extern=?b8' --extern=_main "$inputs/startup.asm" > startup.listing
python3 "$inputs/asm-to-elfscript.py" startup .near_func.text __program_start < startup.listing > startup.script
asmprobe --elf --extern=_initial --extern=_step --extern=_result --extern=_zeroed --extern=_flag "$inputs/main.asm" > main.listing
python3 "$inputs/asm-to-elfscript.py" main .near_func.text _main < main.listing > main.script
for script in startup.script main.script "$inputs/data.script" "$inputs/vectors.script" "$inputs/vregs.script"; do
  elfscript "$script"
done
# The vector table and the virtual registers last: placement puts them first all the same.
stm8link -o program.elf --hex program.hex --map program.map startup.o main.o data.o vectors.o vregs.o
