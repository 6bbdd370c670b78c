; The 32-bit value at (0,X) shifted in place by A (0 to 255), A = 0 after: SHIFT32MEM name,
; kind with kind 0 left, 1 logical right, 2 arithmetic right. Changes A and the flags; X
; stays.

SHIFT32MEM MACRO name, kind
        LOCAL   bytes, bits, bit, done, wide
        ROUTINE name
        CP      A, #32
        JRUGE   wide
        PUSH    A                   ; the count still to shift
bytes:  LD      A, (1,SP)
        CP      A, #8
        JRULT   bits
        SUB     A, #8
        LD      (1,SP), A
        IF      kind == 0
        LD      A, (1,X)
        LD      (X), A
        LD      A, (2,X)
        LD      (1,X), A
        LD      A, (3,X)
        LD      (2,X), A
        CLR     (3,X)
        ELSE
        LD      A, (2,X)
        LD      (3,X), A
        LD      A, (1,X)
        LD      (2,X), A
        LD      A, (X)
        LD      (1,X), A
        IF      kind == 2
        SIGNBYTE
        ELSE
        CLR     A
        ENDIF
        LD      (X), A
        ENDIF
        JRA     bytes
bits:   POP     A
        TNZ     A
        JREQ    done
bit:
        IF      kind == 0
        SLL     (3,X)
        RLC     (2,X)
        RLC     (1,X)
        RLC     (X)
        ELSE
        IF      kind == 2
        SRA     (X)
        ELSE
        SRL     (X)
        ENDIF
        RRC     (1,X)
        RRC     (2,X)
        RRC     (3,X)
        ENDIF
        DEC     A
        JRNE    bit
done:   RETURN
wide:
        IF      kind == 2
        LD      A, (X)
        SIGNBYTE
        ELSE
        CLR     A
        ENDIF
        LD      (X), A
        LD      (1,X), A
        LD      (2,X), A
        LD      (3,X), A
        CLR     A
        RETURN
        ENDM
