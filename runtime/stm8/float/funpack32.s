; ?funpack32: both operands of an arithmetic routine, ?l0 and ?l1, taken apart into the
; routine's frame. Each mantissa becomes 24 bits with its leading one at bit 23 in bytes 1
; to 3 of its register (a subnormal's shifted up, its exponent lowered to match), the
; register's byte 0 cleared; its exponent and class byte go to the frame. Zeros, infinities
; and NaNs keep their mantissa bits. Changes A, X, ?l0, ?l1 and the flags.

; One operand: the register of the bytes b0 to b3 (word w0 = b0 b1), the frame slots of its
; exponent and class byte as seen from here.
UNPACK  MACRO   b0, b1, b2, b3, w0, ex, cl
        LOCAL   subnormal, grow, shift, infinite, class, store
        LDW     X, S:w0
        SLLW    X                   ; C the sign, XH the exponent field
        CLR     A
        RRC     A
        LD      (cl,SP), A
        LD      A, XH
        CLRW    X
        LD      XL, A
        CLR     S:b0
        BSET    L:b1, #7            ; the leading one
        TNZ     A
        JREQ    subnormal
        CP      A, #255
        JRNE    store
        LD      A, S:b1
        AND     A, #0x7F
        OR      A, S:b2
        OR      A, S:b3
        JREQ    infinite
        LD      A, #C_NAN
        JRA     class
infinite:
        LD      A, #C_INF
        JRA     class
subnormal:
        BRES    L:b1, #7
        LD      A, S:b1
        OR      A, S:b2
        OR      A, S:b3
        JRNE    grow
        LD      A, #C_ZERO
class:
        OR      A, (cl,SP)
        LD      (cl,SP), A
        JRA     store
grow:   INCW    X                   ; a subnormal's exponent is 1, less one per shift
shift:
        DECW    X
        SLL     S:b3
        RLC     S:b2
        RLC     S:b1
        JRPL    shift
store:
        LDW     (ex,SP), X
        ENDM

        ROUTINE ?funpack32
        UNPACK  ?b0, ?b1, ?b2, ?b3, ?w0, F_EA+RA, F_CA+RA
        UNPACK  ?b4, ?b5, ?b6, ?b7, ?w2, F_EB+RA, F_CB+RA
        RETURN
