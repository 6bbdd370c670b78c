# A breakpoint on an address, an instruction step over the call to helper there, steps, memory and
# expressions over the ELF file's symbols, and a breakpoint on a source line of program.c.
break 0x804C
run
nexti
regs
x/16 buffer
print counter
stepi 3
break program.c:20
run
print counter
print total
print counter + flags
cycles
quit
