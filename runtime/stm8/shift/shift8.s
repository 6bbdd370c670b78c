; A shifted by ?b0 (0 to 255), ?b0 = 0 after: SHIFT8 name, op, kind with op SLL, SRL or SRA
; and kind 0 left, 1 logical right, 2 arithmetic right. A count of 8 or more leaves 0, or
; the sign in every bit. Changes A, ?b0 and the flags.

SHIFT8  MACRO   name, op, kind
        ROUTINE name
        PUSH    A
        LD      A, S:?b0
        CP      A, #8
        POP     A
        JRUGE   wide
        JRA     count
bit:    op      A
count:  DEC     S:?b0
        JRPL    bit
        INC     S:?b0               ; from 0xFF
        RETURN
wide:
        IF      kind == 2
        SIGNBYTE
        ELSE
        CLR     A
        ENDIF
        CLR     S:?b0
        RETURN
        ENDM
