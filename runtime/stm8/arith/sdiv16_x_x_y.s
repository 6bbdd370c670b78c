; X = X / Y truncated toward zero and Y = X % Y with the dividend's sign, both signed; by
; zero X is -1 for X >= 0 and +1 for X < 0 and Y the dividend. The remainder routine jumps
; here. Changes X, Y and the flags.
        ROUTINE ?sdiv16_x_x_y
        TNZW    Y
        JREQ    byzero
        PUSH    CC                  ; DIVW clears H
        PUSH    A
        CLR     A                   ; bit 0: the quotient's sign; bits 1-7: the remainder's
        TNZW    X
        JRPL    dividend
        CPL     A
        NEGW    X                   ; -32768 stays 32768, unsigned
dividend:
        TNZW    Y
        JRPL    divisor
        XOR     A, #1
        NEGW    Y
divisor:
        DIVW    X, Y
        SRL     A
        JRNC    quotient
        NEGW    X
quotient:
        TNZ     A
        JREQ    done
        NEGW    Y
done:   POP     A
        POP     CC
        RETURN
byzero: LDW     Y, X
        SLLW    X
        CLRW    X
        RLCW    X
        SLLW    X
        DECW    X                   ; 1 from a negative dividend, else -1
        RETURN
