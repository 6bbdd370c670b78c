# Runs the program to its closing BREAK and shows what a recorded end state holds.
run
cycles
regs
x/6144 0
quit
