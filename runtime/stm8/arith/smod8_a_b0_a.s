; A = ?b0 % A, signed, with the dividend's sign; by zero the dividend. The dividend's sign
; chooses the path: no sign is kept while DIV runs. Changes A, X and the flags.
        ROUTINE ?smod8_a_b0_a
        TNZ     A
        JREQ    byzero
        PUSH    CC                  ; DIV clears H
        JRPL    divisor
        NEG     A
divisor:
        CLRW    X
        LD      XL, A
        LD      A, S:?b0
        JRMI    negative
        EXG     A, XL               ; A the divisor, X the dividend
        DIV     X, A
        POP     CC
        RETURN
negative:
        NEG     A
        EXG     A, XL
        DIV     X, A
        NEG     A
        POP     CC
        RETURN
byzero: LD      A, S:?b0
        RETURN
