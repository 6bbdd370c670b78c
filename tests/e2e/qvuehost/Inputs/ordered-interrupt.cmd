# The ordered interrupt stops the program in its routine, whose vector is the only way there.
x/4 0x8064
break tim4_update
run
regs
x/9 0x17f7
print entries
run
regs
print entries
print spinsBefore
quit
