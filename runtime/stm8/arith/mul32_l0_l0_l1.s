; ?l0 = ?l0 * ?l1, the low 32 bits of the product: ten byte products, the ones whose weight
; is 2^24 by their low byte only. Changes A, X, ?l0 and the flags; ?l1 stays.

; X = byte i of the first operand (its copy at (1,SP) to (4,SP), most significant first)
; times the byte of the second operand at `b`.
MULBYTES MACRO  i, b
        LD      A, (i,SP)
        LD      XL, A
        LD      A, S:b
        MUL     X, A
        ENDM

; The word at `w` += X, carrying into the byte at `c` when there is one.
ADDINTO MACRO   w, c
        LOCAL   done
        ADDW    X, L:w
        LDW     S:w, X
        IF      _args > 1
        JRNC    done
        INC     S:c
        ENDIF
done:
        ENDM

; ?b0 += the low byte of X.
ADDTOP  MACRO
        LD      A, XL
        ADD     A, S:?b0
        LD      S:?b0, A
        ENDM

        ROUTINE ?mul32_l0_l0_l1
        PUSH    CC                  ; MUL and ADD set H
        LDW     X, S:?w1
        PUSHW   X
        LDW     X, S:?w0
        PUSHW   X                   ; a3 a2 a1 a0 at (1,SP) to (4,SP)
        MULBYTES 4, ?b7             ; a0 b0
        LDW     S:?w1, X
        MULBYTES 4, ?b5             ; a0 b2
        LDW     S:?w0, X
        MULBYTES 3, ?b6             ; a1 b1
        ADDINTO ?w0
        MULBYTES 2, ?b7             ; a2 b0
        ADDINTO ?w0
        MULBYTES 4, ?b6             ; a0 b1
        ADDINTO ?b1, ?b0
        MULBYTES 3, ?b7             ; a1 b0
        ADDINTO ?b1, ?b0
        MULBYTES 4, ?b4             ; a0 b3
        ADDTOP
        MULBYTES 3, ?b5             ; a1 b2
        ADDTOP
        MULBYTES 2, ?b6             ; a2 b1
        ADDTOP
        MULBYTES 1, ?b7             ; a3 b0
        ADDTOP
        ADD     SP, #4
        POP     CC
        RETURN
