; XL = A / ?b0, signed, truncated toward zero; by zero -1 for A >= 0 and +1 for A < 0.
; Changes A, X and the flags.
        ROUTINE ?sdiv8_xl_a_b0
        TNZ     S:?b0
        JREQ    byzero
        PUSH    CC                  ; DIV clears H
        LD      XL, A
        XOR     A, S:?b0
        PUSH    A                   ; bit 7: the quotient's sign
        LD      A, XL
        TNZ     A
        JRPL    dividend
        NEG     A
dividend:
        CLRW    X
        LD      XL, A
        LD      A, S:?b0
        JRPL    divisor
        NEG     A                   ; -128 stays 128, unsigned
divisor:
        DIV     X, A
        POP     A
        TNZ     A
        JRPL    done
        NEGW    X
done:   POP     CC
        RETURN
byzero: SLL     A
        CLR     A
        RLC     A
        SLL     A
        DEC     A                   ; 1 from a negative dividend, else -1
        LD      XL, A
        RETURN
