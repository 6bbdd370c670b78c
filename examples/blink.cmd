break DELAY
run
x/2 TOGGLES
x/1 0x500F
run
x/2 TOGGLES
x/1 0x500F
run
x/2 TOGGLES
x/1 0x500F
quit
