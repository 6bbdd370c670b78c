; A routine whose work another one of the same registers and data does: the remainder forms,
; since every division leaves the quotient in ?l0 and the remainder in ?l1, and the signed
; compares, whose flags the unsigned ones set alike. FORWARD name, target.

FORWARD MACRO   name, target
        ROUTINE name
        USES    target
        GOTO    target
        ENDM
