; X shifted by A (0 to 255), A = 0 after: SHIFT16 name, op, kind with op SLLW, SRLW or SRAW
; and kind 0 left, 1 logical right, 2 arithmetic right. Eight bits at once move a byte; a
; count of 16 or more leaves 0, or the sign in every bit. Changes X, A and the flags.

SHIFT16 MACRO   name, op, kind
        LOCAL   bits, bit, done, wide
        ROUTINE name
        CP      A, #16
        JRUGE   wide
        CP      A, #8
        JRULT   bits
        SUB     A, #8
        PUSH    A
        IF      kind == 0
        CLR     A
        RLWA    X, A
        ELSE
        IF      kind == 2
        LD      A, XH
        SIGNBYTE
        ELSE
        CLR     A
        ENDIF
        RRWA    X, A
        ENDIF
        POP     A
bits:   TNZ     A
        JREQ    done
bit:    op      X
        DEC     A
        JRNE    bit
done:   RETURN
wide:
        IF      kind == 2
        SLLW    X
        CLRW    X
        RLCW    X
        NEGW    X                   ; the sign in every bit
        ELSE
        CLRW    X
        ENDIF
        CLR     A
        RETURN
        ENDM
