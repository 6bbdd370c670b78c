; ?fpack32: the float of a sign, a class, an exponent and a mantissa, rounded to nearest
; even, in ?l0. A holds the sign in bit 7 and the class (C_NAN: the quiet NaN 0x7FC00000;
; C_INF: an infinity; C_ZERO: a zero; none: the number); X the biased exponent of the
; mantissa's bit 31 (signed, any value); ?l0 the mantissa (0: +0), whose bits below the
; 24 kept are the guard bit and sticky bits. A number beyond the range is an infinity, one
; below it a subnormal or zero, rounded once. Changes A, X, ?l0 and the flags.

        ROUTINE ?fpack32
        PUSH    CC
        PUSH    A                   ; the sign at (1,SP)
        BCP     A, #C_NAN
        JRNE    nan
        BCP     A, #C_INF
        JRNE    infinite
        BCP     A, #C_ZERO
        JREQ    number
zero:   CLRW    X
        JRA     highword
nan:    LDW     X, #0x7FC0
        LDW     S:?w0, X
        CLRW    X
        JRA     lowword
infinite:
        LDW     X, #0x7F80
highword:
        LDW     S:?w0, X
        LD      A, (1,SP)
        AND     A, #0x80
        OR      A, S:?b0
        LD      S:?b0, A
        CLRW    X
lowword:
        LDW     S:?w1, X
        POP     A
        POP     CC
        RETURN
number: LD      A, S:?b0
        OR      A, S:?b1
        OR      A, S:?b2
        OR      A, S:?b3
        JRNE    bytes
        LD      (1,SP), A           ; a difference of zero is +0
        JRA     zero
bytes:  TNZ     S:?b0               ; the leading one to bit 31, a byte at a time
        JRNE    bits
        MOV     S:?b0, S:?b1
        MOV     S:?b1, S:?b2
        MOV     S:?b2, S:?b3
        CLR     S:?b3
        SUBW    X, #8
        JRA     bytes
bits:   TNZ     S:?b0
        JRMI    normal
        SLL     S:?b3
        RLC     S:?b2
        RLC     S:?b1
        RLC     S:?b0
        DECW    X
        JRA     bits
normal: CPW     X, #1
        JRSGE   rounding
        NEGW    X                   ; below the normal range: shifted right by 1 - X,
        INCW    X                   ; the bits shifted out kept in bit 0
        CPW     X, #26
        JRULE   count
        LDW     X, #26              ; all below the guard bit: the same as more
count:  LD      A, XL
right:  SRL     S:?b0
        RRC     S:?b1
        RRC     S:?b2
        RRC     S:?b3
        JRNC    kept
        BSET    L:?b3, #0
kept:   DEC     A
        JRNE    right
        CLRW    X                   ; the exponent of the subnormals
        INCW    X
rounding:
        CPW     X, #255
        JRSGE   infinite
        LD      A, S:?b3
        SLL     A                   ; C the guard bit, Z no sticky bit
        JRNC    compose
        JRNE    up
        BTJF    L:?b2, #0, compose  ; halfway: to the even neighbour
up:     INC     S:?b2
        JRNE    compose
        INC     S:?b1
        JRNE    compose
        INC     S:?b0
        JRNE    compose
        BSET    L:?b0, #7           ; 2^24: the mantissa of the next exponent
        INCW    X
compose:
        BTJT    L:?b0, #7, field
        DECW    X                   ; no leading one: a subnormal's exponent field 0
field:  MOV     S:?b3, S:?b2
        MOV     S:?b2, S:?b1
        SLL     S:?b0               ; the leading one out
        LD      A, XL
        SRL     A                   ; C the exponent field's low bit
        RRC     S:?b0
        MOV     S:?b1, S:?b0
        OR      A, (1,SP)
        LD      S:?b0, A
        POP     A
        POP     CC
        RETURN
