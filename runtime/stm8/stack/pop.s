; ?pop_<reg>: pops a 16-, 24- or 32-bit virtual register that a ?push_ left: POPV name, n, v0,
; v1 [, v2 [, v3]] with the register's n bytes, most significant first. The return address
; moves up by n with A, which comes back; only the register, SP and the flags change.

POPV    MACRO   name, n, v0, v1, v2, v3
        ROUTINE name
        PUSH    A
        LD      A, (RA+2,SP)
        LD      S:v0, A
        LD      A, (RA+3,SP)
        LD      S:v1, A
        IF      _args > 4
        LD      A, (RA+4,SP)
        LD      S:v2, A
        ENDIF
        IF      _args > 5
        LD      A, (RA+5,SP)
        LD      S:v3, A
        ENDIF
        IF      FAR                 ; the highest byte first: the two places may overlap
        LD      A, (4,SP)
        LD      (n+4,SP), A
        ENDIF
        LD      A, (3,SP)
        LD      (n+3,SP), A
        LD      A, (2,SP)
        LD      (n+2,SP), A
        POP     A
        ADD     SP, #n
        RETURN
        ENDM
