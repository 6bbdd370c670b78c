; XL = A / ?b0, signed, truncated toward zero; by zero -1 for A >= 0 and +1 for A < 0.
; The signs choose the path: no sign is kept while DIV runs. Changes A, X and the flags.
; Besides a divisor of zero, X is the whole quotient as a word (128 for -128 / -1): the
; compiler reads it for the int quotient of two signed chars.
        ROUTINE ?sdiv8_xl_a_b0
        TNZ     S:?b0
        JREQ    byzero
        PUSH    CC                  ; DIV clears H
        CLRW    X
        TNZ     A
        JRPL    dividend
        NEG     A                   ; -128 stays 128, unsigned
        LD      XL, A
        LD      A, S:?b0
        JRPL    negative
        NEG     A
        JRA     divide
dividend:
        LD      XL, A
        LD      A, S:?b0
        JRPL    divide
        NEG     A
negative:
        DIV     X, A
        NEGW    X
        POP     CC
        RETURN
divide: DIV     X, A
        POP     CC
        RETURN
byzero: SLL     A
        CLR     A
        RLC     A
        SLL     A
        DEC     A                   ; 1 from a negative dividend, else -1
        LD      XL, A
        RETURN
