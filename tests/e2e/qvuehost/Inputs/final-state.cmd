# Runs the program to its closing BREAK and shows what the recorded trace ends with.
run
cycles
x/6144 0
quit
