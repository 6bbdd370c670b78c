; X = X * ?w0, the low 16 bits of the product. Changes X and the flags.
        ROUTINE ?mul16_x_x_w0
        PUSH    CC                  ; MUL clears H
        PUSH    A
        PUSHW   X                   ; (1,SP) the high byte, (2,SP) the low byte
        LD      A, XH
        LD      XL, A
        LD      A, S:?b1
        MUL     X, A
        LD      A, XL
        LD      (1,SP), A           ; the high byte of the product, so far
        LD      A, (2,SP)
        LD      XL, A
        LD      A, S:?b0
        MUL     X, A
        LD      A, XL
        ADD     A, (1,SP)
        LD      (1,SP), A
        LD      A, (2,SP)
        LD      XL, A
        LD      A, S:?b1
        MUL     X, A
        LD      A, XH
        ADD     A, (1,SP)
        LD      XH, A
        ADD     SP, #2
        POP     A
        POP     CC
        RETURN
