; ?fadd32_l0_l0_l1: ?l0 = ?l0 + ?l1. The operand of the larger magnitude comes first; the
; other's mantissa is shifted right to its exponent, the bits shifted out kept as one sticky
; bit, then added or subtracted with a bit of headroom above and seven below, which is
; enough for one correct rounding. Changes A, X, Y, ?l0, ?l1 and the flags.

        ROUTINE ?fadd32_l0_l0_l1
        USES    ?funpack32
        USES    ?fpack32
        FRAMEIN
        EITHERNAN nan
        BCP     A, #C_INF
        JREQ    finite
        LD      A, (F_CA,SP)        ; an infinity: the sum of opposite ones is a NaN
        AND     A, (F_CB,SP)
        BCP     A, #C_INF
        JREQ    infinity
        LD      A, (F_CA,SP)
        XOR     A, (F_CB,SP)
        JRPL    infinity
nan:    LD      A, #C_NAN
        JRA     out
infinity:
        LD      A, (F_CA,SP)
        BCP     A, #C_INF
        JRNE    out
        LD      A, (F_CB,SP)
        JRA     out
finite: BCP     A, #C_ZERO
        JREQ    order
        LD      A, (F_CB,SP)
        BCP     A, #C_ZERO
        JREQ    second              ; the first is zero: the sum is the second
        LD      A, (F_CA,SP)
        BCP     A, #C_ZERO
        JREQ    first
        AND     A, (F_CB,SP)        ; two zeros: -0 only when both are
        JRA     out
first:  MOV     S:?b0, S:?b1        ; the first operand as it is
        MOV     S:?b1, S:?b2
        MOV     S:?b2, S:?b3
        CLR     S:?b3
        LDW     X, (F_EA,SP)
        LD      A, (F_CA,SP)
        JRA     out
second: MOV     S:?b0, S:?b5        ; the second operand as it is
        MOV     S:?b1, S:?b6
        MOV     S:?b2, S:?b7
        CLR     S:?b3
        LDW     X, (F_EB,SP)
        LD      A, (F_CB,SP)
out:    FRAMEOUT
order:  LDW     X, (F_EA,SP)
        CPW     X, (F_EB,SP)
        JRSGT   align
        JRSLT   swap
        LDW     X, S:?w0
        CPW     X, S:?w2
        JRNE    ordered
        LDW     X, S:?w1
        CPW     X, S:?w3
ordered:
        JRNC    align
swap:   LDW     X, S:?w0
        LDW     Y, S:?w2
        LDW     S:?w0, Y
        LDW     S:?w2, X
        LDW     X, S:?w1
        LDW     Y, S:?w3
        LDW     S:?w1, Y
        LDW     S:?w3, X
        LDW     X, (F_EA,SP)
        LDW     Y, (F_EB,SP)
        LDW     (F_EA,SP), Y
        LDW     (F_EB,SP), X
        LDW     X, (F_CA,SP)
        SWAPW   X
        LDW     (F_CA,SP), X
align:  MOV     S:?b0, S:?b1        ; the first mantissa at bits 30-7
        MOV     S:?b1, S:?b2
        MOV     S:?b2, S:?b3
        CLR     S:?b3
        SRL     S:?b0
        RRC     S:?b1
        RRC     S:?b2
        RRC     S:?b3
        MOV     S:?b4, S:?b5        ; the second there too, less the exponents' difference
        MOV     S:?b5, S:?b6
        MOV     S:?b6, S:?b7
        CLR     S:?b7
        LDW     X, (F_EA,SP)
        SUBW    X, (F_EB,SP)
        INCW    X
        CPW     X, #32
        JRULE   bytes
        LDW     X, #32              ; all of it sticky: the same as more
bytes:  CPW     X, #8
        JRULT   bits
        LD      A, S:?b7
        MOV     S:?b7, S:?b6
        MOV     S:?b6, S:?b5
        MOV     S:?b5, S:?b4
        CLR     S:?b4
        SUBW    X, #8
        TNZ     A
        JREQ    bytes
        BSET    L:?b7, #0
        JRA     bytes
bits:   TNZW    X
        JREQ    aligned
        SRL     S:?b4
        RRC     S:?b5
        RRC     S:?b6
        RRC     S:?b7
        JRNC    bit
        BSET    L:?b7, #0
bit:    DECW    X
        JRA     bits
aligned:
        LD      A, (F_CA,SP)
        XOR     A, (F_CB,SP)
        JRMI    subtract
        LDW     X, S:?w1
        ADDW    X, L:?w3
        LDW     S:?w1, X
        LD      A, S:?b1
        ADC     A, S:?b5
        LD      S:?b1, A
        LD      A, S:?b0
        ADC     A, S:?b4
        JRA     sum
subtract:
        LDW     X, S:?w1
        SUBW    X, L:?w3
        LDW     S:?w1, X
        LD      A, S:?b1
        SBC     A, S:?b5
        LD      S:?b1, A
        LD      A, S:?b0
        SBC     A, S:?b4
sum:    LD      S:?b0, A
        LDW     X, (F_EA,SP)        ; the sum's bit 31 is the first's leading one's double
        INCW    X
        LD      A, (F_CA,SP)
        FRAMEOUT
