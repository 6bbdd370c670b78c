; ?fmul32_l0_l0_l1: ?l0 = ?l0 * ?l1. The 48-bit product of the two 24-bit mantissas from
; nine byte products, of which the top 32 bits and a sticky bit for the rest are rounded.
; Changes A, X, Y, ?l0, ?l1 and the flags.

; X = the byte at `a` times the byte at `b`.
BYTEMUL MACRO   a, b
        LD      A, S:a
        LD      XL, A
        LD      A, S:b
        MUL     X, A
        ENDM

; The product's word at (at,SP) += X, carried into the `n` bytes above it.
ADDPROD MACRO   at, n
        LOCAL   done
        ADDW    X, (at,SP)
        LDW     (at,SP), X
        JRNC    done
        INC     (at-1,SP)
        IF      n > 1
        JRNE    done
        INC     (at-2,SP)
        ENDIF
        IF      n > 2
        JRNE    done
        INC     (at-3,SP)
        ENDIF
done:
        ENDM

; The product's bytes, most significant first, from F_WORK: the words of weight 2^32,
; 2^24, 2^16, 2^8 and 1.
P32     EQU     F_WORK
P24     EQU     F_WORK+1
P16     EQU     F_WORK+2
P8      EQU     F_WORK+3
P0      EQU     F_WORK+4

        ROUTINE ?fmul32_l0_l0_l1
        USES    ?funpack32
        USES    ?fpack32
        FRAMEIN
        PRODUCTSIGN
        EITHERNAN nan
        BCP     A, #C_INF
        JREQ    finite
        BCP     A, #C_ZERO
        JRNE    nan                 ; infinity times zero
        LD      A, #C_INF
        JRA     signed
finite: BCP     A, #C_ZERO
        JREQ    product
        LD      A, #C_ZERO
signed: OR      A, (F_S,SP)
        JRA     out
nan:    LD      A, #C_NAN
out:    FRAMEOUT
product:
        BYTEMUL ?b3, ?b7
        LDW     (P0,SP), X
        BYTEMUL ?b2, ?b6
        LDW     (P16,SP), X
        BYTEMUL ?b1, ?b5
        LDW     (P32,SP), X
        BYTEMUL ?b3, ?b6
        ADDPROD P8, 3
        BYTEMUL ?b2, ?b7
        ADDPROD P8, 3
        BYTEMUL ?b3, ?b5
        ADDPROD P16, 2
        BYTEMUL ?b1, ?b7
        ADDPROD P16, 2
        BYTEMUL ?b2, ?b5
        ADDPROD P24, 1
        BYTEMUL ?b1, ?b6
        ADDPROD P24, 1
        LDW     X, (P32,SP)
        LDW     S:?w0, X
        LDW     X, (P16,SP)
        LDW     S:?w1, X
        LDW     X, (P0,SP)
        JREQ    exact
        BSET    L:?b3, #0           ; the low 16 bits as one sticky bit
exact:  LDW     X, (F_EA,SP)        ; bit 31 of the top 32 bits weighs 2^(ea + eb - 253)
        ADDW    X, (F_EB,SP)
        SUBW    X, #126
        LD      A, (F_S,SP)
        FRAMEOUT
