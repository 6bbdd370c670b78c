; The forms of the arithmetic routines that find an operand elsewhere: each puts it where
; the register form wants it and jumps there. FLOAT0X name, target: the second operand at
; (0,X) into ?l1; FLOATDC32: the constant after the call into ?l1; FLOATDCFIRST: the
; constant into ?l0 (the first operand); FLOATNEG: ?l1 negated (a subtraction is the sum
; with the second operand's sign flipped; a NaN stays a NaN).

FLOAT0X MACRO   name, target
        ROUTINE name
        USES    target
        LD      A, (X)
        LD      S:?b4, A
        LD      A, (1,X)
        LD      S:?b5, A
        LDW     X, (2,X)
        LDW     S:?w3, X
        GOTO    target
        ENDM

FLOATDC32 MACRO name, target
        ROUTINE name
        USES    target
        CONST32 ?b4, ?b5, ?b6, ?b7, ?w2, ?w3
        GOTO    target
        ENDM

FLOATDCFIRST MACRO name, target
        ROUTINE name
        USES    target
        CONST32 ?b0, ?b1, ?b2, ?b3, ?w0, ?w1
        GOTO    target
        ENDM

FLOATNEG MACRO  name, target
        ROUTINE name
        USES    target
        BCPL    L:?b4, #7
        GOTO    target
        ENDM
