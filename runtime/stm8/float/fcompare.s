; The compares of ?l0 with another float: the other pushed, ?fcmp32's answer turned into
; flags by one CP: with 2, Z for equal and C for less or unordered (NC: greater or equal);
; with 1, C for less. FCOMPARE name, form, test: form 0 the other in ?l1 (through X),
; 1 at (0,X) (byte by byte through A: Y stays), 2 at (0,X) with X kept (through Y).
; FCOMPAREDC32 name, target: the constant after the call into ?l1, then the register form.

FCOMPARE MACRO  name, form, test
        ROUTINE name
        USES    ?fcmp32
        IF      form == 0
        LDW     X, S:?w3
        PUSHW   X
        LDW     X, S:?w2
        PUSHW   X
        ENDIF
        IF      form == 1
        LD      A, (3,X)
        PUSH    A
        LD      A, (2,X)
        PUSH    A
        LD      A, (1,X)
        PUSH    A
        LD      A, (X)
        PUSH    A
        ENDIF
        IF      form == 2
        PUSHW   X
        LDW     Y, X
        LDW     Y, (2,Y)
        PUSHW   Y
        LDW     Y, X
        LDW     Y, (Y)
        PUSHW   Y
        ENDIF
        CALLTO  ?fcmp32
        ADD     SP, #4
        IF      form == 2
        POPW    X
        ENDIF
        CP      A, #test
        RETURN
        ENDM

FCOMPAREDC32 MACRO name, target
        ROUTINE name
        USES    target
        CONST32 ?b4, ?b5, ?b6, ?b7, ?w2, ?w3
        GOTO    target
        ENDM
