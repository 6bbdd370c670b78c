; ?l0 shifted by the count byte after the call, returning past it and leaving A = 0: the
; count goes to A and the form with the count in A does the rest. SHIFT32DB name, target.
; Changes A, X, ?l0 and the flags.

SHIFT32DB MACRO name, target
        ROUTINE name
        USES    target
        IF      FAR
        ; ?l0 holds the value and lends its low 3 bytes to the pointer that reads the
        ; count: they wait on the stack.
        LDW     X, S:?w1
        PUSHW   X
        LD      A, S:?b1
        PUSH    A
        FARDATA 1, ?b1, ?w1, 4
        LD      A, (2,SP)
        LD      S:?b1, A
        LDW     X, (3,SP)
        LDW     S:?w1, X
        POP     A
        ADD     SP, #3
        ELSE
        LDW     X, (1,SP)
        LD      A, (X)
        INCW    X
        LDW     (1,SP), X
        ENDIF
        GOTO    target
        ENDM
