; A = ?b0 % A, signed, with the dividend's sign; by zero the dividend. Changes A, X and the
; flags.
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
        JRPL    dividend
        NEG     A
dividend:
        EXG     A, XL               ; A the divisor, X the dividend
        DIV     X, A
        TNZ     S:?b0
        JRPL    done
        NEG     A
done:   POP     CC
        RETURN
byzero: LD      A, S:?b0
        RETURN
