; ?ftoint32: the magnitude of the float in ?l0 truncated toward zero, as a 32-bit unsigned
; integer in ?l0 (0xFFFFFFFF from 2^32 up, infinities included), and its sign in A (bit 7;
; 0 for a NaN, whose magnitude is 0). Changes A, X and the flags; keeps H.

        ROUTINE ?ftoint32
        LDW     X, S:?w0
        SLLW    X                   ; C the sign, XH the exponent field
        CLR     A
        RRC     A
        PUSH    A
        LD      A, XH
        CP      A, #127
        JRULT   zero                ; below 1
        CP      A, #159
        JRUGE   large               ; from 2^32 up
        MOV     S:?b0, S:?b1        ; the mantissa with its leading one at bit 31
        BSET    L:?b0, #7
        MOV     S:?b1, S:?b2
        MOV     S:?b2, S:?b3
        CLR     S:?b3
        SUB     A, #158             ; shifted right by 158 less the exponent field
        NEG     A
bytes:  CP      A, #8
        JRULT   bits
        MOV     S:?b3, S:?b2
        MOV     S:?b2, S:?b1
        MOV     S:?b1, S:?b0
        CLR     S:?b0
        SUB     A, #8
        JRA     bytes
bits:   TNZ     A
        JREQ    done
        SRL     S:?b0
        RRC     S:?b1
        RRC     S:?b2
        RRC     S:?b3
        DEC     A
        JRA     bits
large:  CP      A, #255
        JRNE    saturate
        LD      A, S:?b1
        AND     A, #0x7F
        OR      A, S:?b2
        OR      A, S:?b3
        JREQ    saturate
        CLR     (1,SP)              ; a NaN: 0, without a sign
zero:   CLRW    X
        JRA     store
saturate:
        LDW     X, #0xFFFF
store:  LDW     S:?w0, X
        LDW     S:?w1, X
done:   POP     A
        RETURN
