editor program.c 11
command 37450
break *0x8071
trace on
run
editor program.c 11
command 37450
window Find-In-Trace
trace find 8028-802e
editor program.c 9
command 37450
editor nowhere.c 1
editor program.c eleven
