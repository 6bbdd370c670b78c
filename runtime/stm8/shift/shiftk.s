; The shifts by a count fixed in the routine, which change nothing but their register and
; the flags: SHIFT8K name, kind, n shifts A and SHIFT16K name, kind, n shifts X (kind 0
; left, 1 logical right, 2 arithmetic right).

SHIFT8K MACRO   name, kind, n
        ROUTINE name
        IF      kind == 2
        REPT    n
        SRA     A
        ENDR
        ELSE
        SWAP    A
        IF      kind == 0
        AND     A, #0xF0
        REPT    n - 4
        SLL     A
        ENDR
        ELSE
        AND     A, #0x0F
        REPT    n - 4
        SRL     A
        ENDR
        ENDIF
        ENDIF
        RETURN
        ENDM

; By 15 the one bit left goes through C; left or logical right by 7 a bit goes the other way
; through C and a byte moves; from 8 a byte moves, then single bits. The bits come last, in
; a repeat of their own: the assembler expands a macro called in a branch that is not taken.
SHIFT16K MACRO  name, kind, n, op
        ROUTINE name
        IF      n == 15
        IF      kind == 0
        SRLW    X
        CLRW    X
        RRCW    X
        ELSEIF  kind == 1
        SLLW    X
        CLRW    X
        RLCW    X
        ELSE
        SLLW    X
        CLRW    X
        RLCW    X
        NEGW    X                   ; the sign in every bit
        ENDIF
        ELSEIF  n == 7 - kind / 2 * 7
        PUSH    A
        IF      kind == 0
        SRLW    X
        CLR     A
        RRC     A
        RLWA    X, A
        ELSE
        SLLW    X
        CLR     A
        RLC     A
        RRWA    X, A
        ENDIF
        POP     A
        ELSEIF  n >= 8
        PUSH    A
        IF      kind == 0
        CLR     A
        RLWA    X, A
        ELSEIF  kind == 1
        CLR     A
        RRWA    X, A
        ELSE
        LD      A, XH
        SIGNBYTE
        RRWA    X, A
        ENDIF
        POP     A
        ENDIF
        REPT    (n - n / 8 * 8) * (n < 15) * (n <> 7 - kind / 2 * 7)
        op      X
        ENDR
        RETURN
        ENDM
