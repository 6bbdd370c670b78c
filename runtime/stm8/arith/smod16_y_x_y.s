; Y = X % Y, signed, with the dividend's sign; by zero the dividend. Changes X, Y and the
; flags.
        ROUTINE ?smod16_y_x_y
        TNZW    Y
        JREQ    byzero
        PUSH    CC                  ; DIVW clears H
        PUSH    A
        LD      A, XH               ; bit 7: the remainder's sign
        TNZW    X
        JRPL    dividend
        NEGW    X
dividend:
        TNZW    Y
        JRPL    divisor
        NEGW    Y
divisor:
        DIVW    X, Y
        TNZ     A
        JRPL    done
        NEGW    Y
done:   POP     A
        POP     CC
        RETURN
byzero: LDW     Y, X
        RETURN
