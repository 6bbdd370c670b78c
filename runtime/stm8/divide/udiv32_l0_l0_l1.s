; ?l0 = ?l0 / ?l1 and ?l1 = ?l0 % ?l1, unsigned; by zero the quotient is all ones and the
; remainder the dividend. A divisor of 16 bits divides the high word with DIVW and the low
; one bit by bit (a byte-by-byte path with DIV for divisors below 256 would save about 150
; cycles for 38 bytes: not worth it); a wider divisor leaves a quotient of at most 16 bits,
; so only its bits are found, one by one. Changes A, X, Y, ?l0, ?l1 and the flags.
        ROUTINE ?udiv32_l0_l0_l1
        PUSH    CC                  ; DIV, DIVW and SUBW set H
        LDW     X, S:?w2
        JRNE    wide
        LDW     Y, S:?w3
        JREQ    byzero
        LDW     X, S:?w0
        JRNE    word16
        LDW     X, S:?w1            ; both fit 16 bits
        DIVW    X, Y
        LDW     S:?w1, X
        LDW     S:?w3, Y
        POP     CC
        RETURN

word16: DIVW    X, Y                ; the high word; Y the remainder so far
        LDW     S:?w0, X
        LD      A, #16
bit16:  SLL     S:?b3
        RLC     S:?b2
        RLCW    Y                   ; below twice the divisor: a carry means subtract
        JRC     take16
        CPW     Y, S:?w3
        JRULT   next16
take16: SUBW    Y, S:?w3
        INC     S:?b3
next16: DEC     A
        JRNE    bit16
        LDW     S:?w3, Y
        POP     CC
        RETURN

byzero: CLRW    Y
        DECW    Y                   ; the quotient: all ones
        JRA     remainder
wide:   CPW     X, S:?w0
        JRULT   divide
        JRNE    smaller
        LDW     X, S:?w3
        CPW     X, S:?w1
        JRULE   divide
smaller:
        CLRW    Y                   ; the quotient: 0
remainder:
        LDW     X, S:?w0
        LDW     S:?w2, X
        LDW     X, S:?w1
        LDW     S:?w3, X
        LDW     S:?w0, Y
        LDW     S:?w1, Y
        POP     CC
        RETURN

        ; The remainder in X:Y, the dividend's bits still to come and the quotient's bits
        ; so far in ?w1: the first 16 bits of the dividend are the remainder, 16 are left.
divide: CLRW    X
        LDW     Y, S:?w0
        LD      A, #16
bit:    SLL     S:?b3
        RLC     S:?b2
        RLCW    Y
        RLCW    X                   ; a carry: beyond 32 bits, above the divisor
        JRC     take
        CPW     X, S:?w2
        JRULT   next
        JRNE    take
        CPW     Y, S:?w3
        JRULT   next
take:   SUBW    Y, S:?w3
        JRNC    hiword
        DECW    X
hiword: SUBW    X, S:?w2
        INC     S:?b3
next:   DEC     A
        JRNE    bit
        LDW     S:?w2, X
        LDW     S:?w3, Y
        CLRW    X
        LDW     S:?w0, X
        POP     CC
        RETURN
