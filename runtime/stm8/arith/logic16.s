; X = X op the 16-bit constant after the call, returning past it; the and, or and exclusive
; or of LOGIC16 name, op. Changes X, ?w0 and the flags.

; The constant in the 64 KiB page `base`, X its low 16 bits, into ?w0.
LOGIC16PAGE MACRO op, base
        LDF     A, (base+1, X)
        op      A, S:?b1
        LD      S:?b1, A
        LDF     A, (base, X)
        op      A, S:?b0
        LD      S:?b0, A
        ENDM

LOGIC16 MACRO   name, op
        ROUTINE name
        LDW     S:?w0, X
        PUSH    A
        IF      FAR
        ; A 24-bit pointer needs 3 bytes of fixed memory and the routine may change 2:
        ; the page of the constant chooses the code reading it. STM8 flash ends below
        ; 0x40000, so pages 3 and above read as page 3.
        LDW     X, (3,SP)
        LD      A, (2,SP)
        JRNE    page1
        LOGIC16PAGE op, 0x000000
        JRA     skip
page1:  DEC     A
        JRNE    page2
        LOGIC16PAGE op, 0x010000
        JRA     skip
page2:  DEC     A
        JRNE    page3
        LOGIC16PAGE op, 0x020000
        JRA     skip
page3:  LOGIC16PAGE op, 0x030000
skip:   SKIPDATA 2, 2
        ELSE
        LDW     X, (2,SP)
        LD      A, (1,X)
        op      A, S:?b1
        LD      S:?b1, A
        LD      A, (X)
        op      A, S:?b0
        LD      S:?b0, A
        INCW    X
        INCW    X
        LDW     (2,SP), X
        ENDIF
        POP     A
        LDW     X, S:?w0
        RETURN
        ENDM
