; ?load24_ and ?load32_: a 24- or 32-bit virtual register from or to memory, by its bytes,
; most significant at the lowest address. The stack forms take their offset from the
; caller's SP (this routine's return address skipped): SP + A, SP + X, or SP + the byte after
; the call. Each routine changes only its defined registers (the register loaded, X in the
; stack forms, A too in the by-byte forms) and the flags; CC.H comes back where ADDW sets it.
;
; MOVEBYTES op, k, n, v0 ... v3: the n bytes of the register at (k,X) upwards, op 0 loads, 1
; stores. (The routines call it outside conditionals: a macro inside a branch not taken
; breaks the conditionals of the rest.)
MOVEBYTES MACRO op, k, n, v0, v1, v2, v3
        IF      op
        LD      A, S:v0
        LD      (k,X), A
        LD      A, S:v1
        LD      (k+1,X), A
        LD      A, S:v2
        LD      (k+2,X), A
        ELSE
        LD      A, (k,X)
        LD      S:v0, A
        LD      A, (k+1,X)
        LD      S:v1, A
        LD      A, (k+2,X)
        LD      S:v2, A
        ENDIF
        IF      n > 3
        IF      op
        LD      A, S:v3
        LD      (k+3,X), A
        ELSE
        LD      A, (k+3,X)
        LD      S:v3, A
        ENDIF
        ENDIF
        ENDM

; At the address in X, which stays: LOAD0X name, op, n, v0 ... v3.
LOAD0X  MACRO   name, op, n, v0, v1, v2, v3
        ROUTINE name
        PUSH    A
        MOVEBYTES op, 0, n, v0, v1, v2, v3
        POP     A
        RETURN
        ENDM

; At SP + A (an unsigned byte): LOADASP name, op, v0, v1, v2. A stays.
LOADASP MACRO   name, op, n, v0, v1, v2
        ROUTINE name
        PUSH    CC
        PUSH    A
        PUSH    #0
        LDW     X, SP
        ADDW    X, (1,SP)           ; the caller's SP + A is X + 3 + RA
        MOVEBYTES op, 3+RA, 3, v0, v1, v2
        POP     A
        POP     A
        POP     CC
        RETURN
        ENDM

; At SP + X: LOADXSP name, op, n, v0 ... v3. A stays.
LOADXSP MACRO   name, op, n, v0, v1, v2, v3
        ROUTINE name
        PUSH    CC
        PUSH    A
        PUSHW   X
        LDW     X, SP
        ADDW    X, (1,SP)           ; the caller's SP + X is X + 4 + RA
        MOVEBYTES op, 4+RA, n, v0, v1, v2, v3
        ADD     SP, #2
        POP     A
        POP     CC
        RETURN
        ENDM

; At SP + the byte after the call: LOADDBSP name, op, p, pw, v0 ... v3 (32 bits only). The far flavour
; reads the byte through the 24-bit pointer p, pw (a byte and the word after it, outside the
; register), whose bytes it keeps on the stack meanwhile.
LOADDBSP MACRO  name, op, p, pw, v0, v1, v2, v3
        ROUTINE name
        IF      FAR
        PUSH    p
        PUSH    pw
        PUSH    pw+1
        FARDATA 1, p, pw, 4
        POP     A
        POP     pw+1
        POP     pw
        POP     p
        ELSE
        LDW     X, (1,SP)
        LD      A, (X)
        LD      XL, A
        SKIPDATA 1, 1
        LD      A, XL
        ENDIF
        PUSH    CC
        PUSH    A
        PUSH    #0
        LDW     X, SP
        ADDW    X, (1,SP)           ; the caller's SP + the byte is X + 3 + RA
        MOVEBYTES op, 3+RA, 4, v0, v1, v2, v3
        ADD     SP, #2
        POP     CC
        RETURN
        ENDM
