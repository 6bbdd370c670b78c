; ?switch8vlt_0x_a_0x: finds A in the value-lookup table at X, entries of a value byte and a
; 16-bit label in ascending order, then the default's entry, the first whose value is not
; above its predecessor's. Returns in X the label of the entry equal to A, else the default's.
        ROUTINE ?switch8vlt_0x_a_0x
        PUSH    A                   ; the value at (1,SP)
        CP      A, (X)
        JREQ    found
next:   LD      A, (3,X)
        CP      A, (X)
        JRULE   last                ; not above its predecessor: the default's entry
        INCW    X
        INCW    X
        INCW    X
        CP      A, (1,SP)
        JRNE    next
found:  LDW     X, (1,X)
        POP     A
        RETURN
last:   LDW     X, (4,X)
        POP     A
        RETURN
