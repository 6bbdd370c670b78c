; ?l0 shifted by A (0 to 255), A = 0 after: SHIFT32 name, kind with kind 0 left, 1 logical
; right, 2 arithmetic right. Eight bits at once move bytes; a count of 32 or more leaves 0,
; or the sign in every bit. Changes A, X, ?l0 and the flags.

; ?l0 shifted by one bit.
SHIFT32BIT MACRO kind
        IF      kind == 0
        SLL     S:?b3
        RLC     S:?b2
        RLC     S:?b1
        RLC     S:?b0
        ELSE
        IF      kind == 2
        SRA     S:?b0
        ELSE
        SRL     S:?b0
        ENDIF
        RRC     S:?b1
        RRC     S:?b2
        RRC     S:?b3
        ENDIF
        ENDM

; ?l0 shifted by one byte.
SHIFT32BYTE MACRO kind
        IF      kind == 0
        MOV     S:?b0, S:?b1
        MOV     S:?b1, S:?b2
        MOV     S:?b2, S:?b3
        CLR     S:?b3
        ELSE
        MOV     S:?b3, S:?b2
        MOV     S:?b2, S:?b1
        MOV     S:?b1, S:?b0
        CLR     S:?b0
        IF      kind == 2
        LD      XL, A               ; the count, while A makes the sign byte
        LD      A, S:?b1
        SIGNBYTE
        LD      S:?b0, A
        LD      A, XL
        ENDIF
        ENDIF
        ENDM

SHIFT32 MACRO   name, kind
        LOCAL   bytes, bits, bit, done, wide
        ROUTINE name
        CP      A, #32
        JRUGE   wide
bytes:  CP      A, #8
        JRULT   bits
        SHIFT32BYTE kind
        SUB     A, #8
        JRA     bytes
bits:   TNZ     A
        JREQ    done
bit:    SHIFT32BIT kind
        DEC     A
        JRNE    bit
done:   RETURN
wide:
        IF      kind == 2
        LD      A, S:?b0
        SIGNBYTE
        ELSE
        CLR     A
        ENDIF
        LD      S:?b0, A
        LD      S:?b1, A
        LD      S:?b2, A
        LD      S:?b3, A
        CLR     A
        RETURN
        ENDM
