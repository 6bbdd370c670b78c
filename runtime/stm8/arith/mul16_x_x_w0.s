; X = X * ?w0, the low 16 bits of the product: the high byte sums the low bytes of XH * ?b1
; and XL * ?b0 on the stack before XL * ?b1 gives the rest. Changes X and the flags.
        ROUTINE ?mul16_x_x_w0
        PUSH    CC                  ; MUL and ADD set H
        PUSH    A
        PUSHW   X                   ; (1,SP) the high byte, (2,SP) the low byte
        SWAPW   X                   ; XL the high byte
        LD      A, S:?b1
        MUL     X, A
        LD      A, XL
        LD      (1,SP), A           ; the high byte of the product, so far
        LDW     X, (1,SP)           ; XL the low byte
        LD      A, S:?b0
        MUL     X, A
        LD      A, XL
        ADD     A, (1,SP)
        LD      (1,SP), A
        LDW     X, (1,SP)
        LD      A, S:?b1
        MUL     X, A
        LD      A, XH
        ADD     A, (1,SP)
        LD      XH, A
        ADD     SP, #2
        POP     A
        POP     CC
        RETURN
