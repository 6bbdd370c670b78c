break *0x8071
trace on
run
trace
cycles
trace find 8028-802e
