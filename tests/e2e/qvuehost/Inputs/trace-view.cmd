trace on
run
cycles
trace
cycles
trace calls
