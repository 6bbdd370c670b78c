; abort: the end of a program that cannot go on (a pure virtual call, a recursive static
; initialisation, a heap that is full without exceptions). Unlike exit it runs no registered
; routines; the BREAK stops the simulator and the debuggers with 0xDEAD in X, a status that
; main's result cannot be told from only if main returns it on purpose.
        MEMBER  abort
        CODESECTION
        PUBLIC  abort
abort:  SIM
        LDW     X, #0xDEAD
        DC8     0x8B                ; BREAK
stop:   JRA     stop
        END
