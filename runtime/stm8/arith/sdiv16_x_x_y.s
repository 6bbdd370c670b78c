; X = X / Y truncated toward zero and Y = X % Y with the dividend's sign, both signed; by
; zero X is -1 for X >= 0 and +1 for X < 0 and Y the dividend. The remainder routine jumps
; here. One path per pair of signs, so that no sign is kept while DIVW runs. Changes X, Y
; and the flags.
        ROUTINE ?sdiv16_x_x_y
        TNZW    Y
        JRMI    negdivisor
        JREQ    byzero
        PUSH    CC                  ; DIVW clears H
        TNZW    X
        JRMI    negdividend
        DIVW    X, Y
        POP     CC
        RETURN

negdividend:                        ; -(-X / Y), -(-X % Y); -32768 stays 32768, unsigned
        NEGW    X
        DIVW    X, Y
        NEGW    X
        NEGW    Y
        POP     CC
        RETURN

negdivisor:                         ; -(X / -Y), X % -Y
        PUSH    CC
        NEGW    Y
        TNZW    X
        JRMI    bothneg
        DIVW    X, Y
        NEGW    X
        POP     CC
        RETURN

bothneg:                            ; -X / -Y, -(-X % -Y)
        NEGW    X
        DIVW    X, Y
        NEGW    Y
        POP     CC
        RETURN

byzero: LDW     Y, X
        SLLW    X
        CLRW    X
        RLCW    X
        SLLW    X
        DECW    X                   ; 1 from a negative dividend, else -1
        RETURN
