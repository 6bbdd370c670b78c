; ?push_<reg>: pushes a 16-, 24- or 32-bit virtual register: PUSHV name, n, v0, v1 [, v2 [,
; v3]] with the register's n bytes, most significant first. After the return the bytes lie
; at SP + 1 upwards in memory order. The return address moves down by n with A, which comes
; back; only SP and the flags change.

PUSHV   MACRO   name, n, v0, v1, v2, v3
        ROUTINE name
        SUB     SP, #n
        PUSH    A
        LD      A, (n+2,SP)         ; the return address, n bytes down
        LD      (2,SP), A
        LD      A, (n+3,SP)
        LD      (3,SP), A
        IF      FAR
        LD      A, (n+4,SP)
        LD      (4,SP), A
        ENDIF
        LD      A, S:v0
        LD      (RA+2,SP), A
        LD      A, S:v1
        LD      (RA+3,SP), A
        IF      _args > 4
        LD      A, S:v2
        LD      (RA+4,SP), A
        ENDIF
        IF      _args > 5
        LD      A, S:v3
        LD      (RA+5,SP), A
        ENDIF
        POP     A
        RETURN
        ENDM
