; ?fdiv32_l0_l0_l1: ?l0 = ?l0 / ?l1. The dividend's mantissa, doubled when below the
; divisor's, over the divisor's gives a quotient in [1, 2): its leading one and 24 more bits
; by restoring division, and a sticky bit for a remainder left. Changes A, X, Y, ?l0, ?l1
; and the flags.

        ROUTINE ?fdiv32_l0_l0_l1
        USES    ?funpack32
        USES    ?fpack32
        FRAMEIN
        PRODUCTSIGN
        EITHERNAN nan
        LD      A, (F_CA,SP)
        BCP     A, #C_INF
        JREQ    dividend
        LD      A, (F_CB,SP)        ; infinity over infinity is a NaN, over the rest infinity
        BCP     A, #C_INF
        JRNE    nan
        JRA     infinity
dividend:
        LD      A, (F_CB,SP)
        BCP     A, #C_INF
        JRNE    zero
        BCP     A, #C_ZERO
        JREQ    divisor
        LD      A, (F_CA,SP)        ; zero over zero is a NaN, the rest over zero infinity
        BCP     A, #C_ZERO
        JRNE    nan
infinity:
        LD      A, #C_INF
        JRA     signed
nan:    LD      A, #C_NAN
        JRA     out
divisor:
        LD      A, (F_CA,SP)
        BCP     A, #C_ZERO
        JREQ    divide
zero:   LD      A, #C_ZERO
signed: OR      A, (F_S,SP)
out:    FRAMEOUT
divide: LDW     X, (F_EA,SP)        ; the quotient's leading one weighs 2^(ea - eb)
        SUBW    X, (F_EB,SP)
        ADDW    X, #127
        LDW     (F_EA,SP), X
        LDW     X, S:?w0            ; ?b0 and ?b4 are 0: the mantissas compare whole
        CPW     X, S:?w2
        JRNE    compared
        LDW     X, S:?w1
        CPW     X, S:?w3
compared:
        JRNC    first
        SLL     S:?b3               ; below the divisor: doubled
        RLC     S:?b2
        RLC     S:?b1
        RLC     S:?b0
        LDW     X, (F_EA,SP)
        DECW    X
        LDW     (F_EA,SP), X
first:  LDW     X, S:?w1            ; the leading one: the remainder less the divisor
        SUBW    X, L:?w3
        LDW     S:?w1, X
        LD      A, S:?b1
        SBC     A, S:?b5
        LD      S:?b1, A
        CLR     S:?b0
        LD      A, #24
        LD      (F_WORK,SP), A
        CLRW    Y                   ; the 24 bits after it in ?b4 and Y
step:   SLL     S:?b3               ; the remainder doubled, its bit 24 in ?b0
        RLC     S:?b2
        RLC     S:?b1
        RLC     S:?b0
        LDW     X, S:?w1
        SUBW    X, L:?w3
        LD      A, S:?b1
        SBC     A, S:?b5
        JRNC    take
        TNZ     S:?b0
        JREQ    bit                 ; C set: the bit is 0
take:   LDW     S:?w1, X
        LD      S:?b1, A
        CLR     S:?b0
        RCF
bit:    CCF
        RLCW    Y
        RLC     S:?b4
        DEC     (F_WORK,SP)
        JRNE    step
        CLR     A                   ; a remainder left is a sticky bit
        LDW     X, S:?w1
        JRNE    inexact
        LD      A, S:?b1
        JREQ    exact
inexact:
        LD      A, #1
exact:  LD      (F_WORK,SP), A
        SCF                         ; the mantissa: the leading one, the 24 bits, the sticky bit
        RRC     S:?b4
        RRCW    Y
        CLR     A
        RRC     A
        OR      A, (F_WORK,SP)
        LD      S:?b3, A
        LD      A, YL
        LD      S:?b2, A
        LD      A, YH
        LD      S:?b1, A
        MOV     S:?b0, S:?b4
        LDW     X, (F_EA,SP)
        LD      A, (F_S,SP)
        FRAMEOUT
