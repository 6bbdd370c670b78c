; X = X / Y, signed, truncated toward zero; by zero -1 for X >= 0 and +1 for X < 0. Changes
; X, Y and the flags.
        ROUTINE ?sdiv16_x_x_y
        TNZW    Y
        JREQ    byzero
        PUSH    CC                  ; DIVW clears H
        PUSH    A
        CLR     A                   ; 0xFF when the signs differ
        TNZW    X
        JRPL    dividend
        CPL     A
        NEGW    X                   ; -32768 stays 32768, unsigned
dividend:
        TNZW    Y
        JRPL    divisor
        CPL     A
        NEGW    Y
divisor:
        DIVW    X, Y
        TNZ     A
        JREQ    done
        NEGW    X
done:   POP     A
        POP     CC
        RETURN
byzero: SLLW    X
        CLRW    X
        RLCW    X
        SLLW    X
        DECW    X                   ; 1 from a negative dividend, else -1
        RETURN
