break blink.c:22
run
x/1 0x500F
run
x/1 0x500F
run
print toggles
x/1 0x500F
quit
