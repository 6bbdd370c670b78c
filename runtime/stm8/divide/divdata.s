; The division forms with a 32-bit constant after the call: DIVDATA name, target, form loads
; the divisor (form 0) into ?l1 or the dividend (form 1) into ?l0, moves the return address
; past it and goes on in the register form `target`. Changes A, X, Y, ?l0, ?l1 and the flags.

DIVDATA MACRO   name, target, form
        ROUTINE name
        USES    target
        IF      form
        CONST32 ?b0, ?b1, ?b2, ?b3, ?w0, ?w1
        ELSE
        CONST32 ?b4, ?b5, ?b6, ?b7, ?w2, ?w3
        ENDIF
        GOTO    target
        ENDM
