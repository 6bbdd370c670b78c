; ?l0 = the 32-bit constant after the call - ?l1, returning past the constant. Changes A, X
; and ?l0 and the flags; Y is kept (callers keep values in it across the call).
        ROUTINE ?sub32_l0_dl_l1
        IF      FAR
        FARDATA 4, ?b1, ?w1, 1
        LD      A, (4,SP)
        SUB     A, S:?b7
        LD      S:?b3, A
        LD      A, (3,SP)
        SBC     A, S:?b6
        LD      S:?b2, A
        LD      A, (2,SP)
        SBC     A, S:?b5
        LD      S:?b1, A
        LD      A, (1,SP)
        SBC     A, S:?b4
        LD      S:?b0, A
        ADD     SP, #4
        ELSE
        LDW     X, (1,SP)
        LD      A, (3,X)
        SUB     A, S:?b7
        LD      S:?b3, A
        LD      A, (2,X)
        SBC     A, S:?b6
        LD      S:?b2, A
        LD      A, (1,X)
        SBC     A, S:?b5
        LD      S:?b1, A
        LD      A, (X)
        SBC     A, S:?b4
        LD      S:?b0, A
        SKIPDATA 4, 1
        ENDIF
        RETURN
