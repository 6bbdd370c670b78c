; ?switch16vlt_0x_x_0y: finds X in the value-lookup table at Y, entries of a 16-bit value and
; a 16-bit label in ascending order, then the default's entry, the first whose value is not
; above its predecessor's. Returns in X the label of the entry equal to X, else the
; default's; the value stays in ?w0. SUB and SBC set H: CC comes back.
        ROUTINE ?switch16vlt_0x_x_0y
        PUSH    CC
        PUSH    A
        LDW     S:?w0, X
        LDW     X, Y
check:  LD      A, (X)
        CP      A, S:?b0
        JRNE    next
        LD      A, (1,X)
        CP      A, S:?b1
        JREQ    found
next:   LD      A, (1,X)            ; predecessor - next: no borrow ends the table
        SUB     A, (5,X)
        LD      A, (X)
        SBC     A, (4,X)
        JRNC    last
        ADDW    X, #4
        JRA     check
found:  LDW     X, (2,X)
        POP     A
        POP     CC
        RETURN
last:   LDW     X, (6,X)
        POP     A
        POP     CC
        RETURN
