; ?l0 = ?l0 * ?l1, the low 32 bits of the product: ten byte products, the ones whose weight
; is 2^24 by their low byte only. They are taken by the byte of the first operand, which
; stays in A over MUL, the second operand's byte loaded into XL with one LDW; the result
; is built in ?l0 over the first operand, which is copied to the stack first. Changes A, X,
; ?l0 and the flags; ?l1 stays.

; X = A times byte n of the second operand (?b7 - n): a word load whose low byte is it.
MULBY   MACRO   n
        LDW     X, S:?b7 - n - 1
        MUL     X, A
        ENDM

; The word at `w` (an address) += X, carrying into ?b0 when `carry`.
ADDINTO MACRO   w, carry
        LOCAL   done
        ADDW    X, L:w
        LDW     S:w, X
        IF      carry
        JRNC    done
        INC     S:?b0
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
        PUSH    L:?b3
        PUSH    L:?b2
        LDW     X, S:?w0
        PUSHW   X                   ; a3 a2 a1 a0 at (1,SP) to (4,SP)
        LD      A, (4,SP)           ; a0
        MULBY   0
        LDW     S:?w1, X            ; bytes 0 and 1
        MULBY   2
        LDW     S:?w0, X            ; bytes 2 and 3
        MULBY   1
        ADDINTO ?b1, 1
        MULBY   3
        ADDTOP
        LD      A, (3,SP)           ; a1
        MULBY   0
        ADDINTO ?b1, 1
        MULBY   1
        ADDINTO ?w0, 0
        MULBY   2
        ADDTOP
        LD      A, (2,SP)           ; a2
        MULBY   0
        ADDINTO ?w0, 0
        MULBY   1
        ADDTOP
        LD      A, (1,SP)           ; a3
        MULBY   0
        ADDTOP
        ADD     SP, #4
        POP     CC
        RETURN
