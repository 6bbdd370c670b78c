__program_start: LDW X,#CSTACK$$Limit-1
	LDW SP,X
	LDW X,#.init_table$$Base
next:	CPW X,#.init_table$$Limit
	JREQ done
	LD A,(X)
	CP A,#1
	JRNE clear
	LD A,(4,X)
	LD ?b0,A
	LD A,(5,X)
	LD ?b1,A
	LD A,(6,X)
	LD ?b2,A
	LD A,(2,X)
	LD ?b4,A
	LD A,(3,X)
	LD ?b5,A
	LD A,(7,X)
	LD ?b6,A
	LD A,(8,X)
	LD ?b7,A
	ADDW X,#9
	LDW ?b8,X
	CLRW X
copy:	CPW X,?b6
	JREQ copied
	LDF A,([?b0.e],X)
	LD ([?b4.w],X),A
	INCW X
	JRA copy
copied:	LDW X,?b8
	JRA next
clear:	LD A,(2,X)
	LD ?b4,A
	LD A,(3,X)
	LD ?b5,A
	LD A,(4,X)
	LD ?b6,A
	LD A,(5,X)
	LD ?b7,A
	ADDW X,#6
	LDW ?b8,X
	CLRW X
zero:	CPW X,?b6
	JREQ cleared
	CLR ([?b4.w],X)
	INCW X
	JRA zero
cleared: LDW X,?b8
	JRA next
done:	CALL _main
	DC8 0x8B
stop:	JRA stop
