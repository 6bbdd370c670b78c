_main:	LDW X,_initial
	ADDW X,_step
	LDW _result,X
	LD A,_zeroed
	ADD A,_flag
	LD _zeroed,A
	RET
