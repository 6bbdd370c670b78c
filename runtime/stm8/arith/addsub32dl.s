; ?l0 = ?l0 op the 32-bit constant after the call, returning past it; the addition and the
; subtraction of ADDSUB32DL name, first, next. Changes A, X, ?l0 and the flags.

ADDSUB32DL MACRO name, first, next
        ROUTINE name
        PUSH    CC                  ; ADD, ADC and ADDW set H
        IF      FAR
        ; ?l0 holds the first operand and lends its low 3 bytes to the pointer that
        ; reads the constant: its copy goes to the stack, above the constant.
        LDW     X, S:?w1
        PUSHW   X
        LDW     X, S:?w0
        PUSHW   X
        FARDATA 4, ?b1, ?w1, 6
        LD      A, (8,SP)
        first   A, (4,SP)
        LD      S:?b3, A
        LD      A, (7,SP)
        next    A, (3,SP)
        LD      S:?b2, A
        LD      A, (6,SP)
        next    A, (2,SP)
        LD      S:?b1, A
        LD      A, (5,SP)
        next    A, (1,SP)
        LD      S:?b0, A
        ADD     SP, #8
        ELSE
        LDW     X, (2,SP)
        LD      A, S:?b3
        first   A, (3,X)
        LD      S:?b3, A
        LD      A, S:?b2
        next    A, (2,X)
        LD      S:?b2, A
        LD      A, S:?b1
        next    A, (1,X)
        LD      S:?b1, A
        LD      A, S:?b0
        next    A, (X)
        LD      S:?b0, A
        ADDW    X, #4
        LDW     (2,SP), X
        ENDIF
        POP     CC
        RETURN
        ENDM
