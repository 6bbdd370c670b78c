; ?l0 = ?l0 / ?l1 truncated toward zero and ?l1 = ?l0 % ?l1 with the dividend's sign: the
; unsigned division of the magnitudes, whose results by zero (all ones, the dividend) become
; -1 or +1 and the dividend. The four negations share one local routine on the 4 bytes at X.
; Changes A, X, Y, ?l0, ?l1 and the flags.
; The negation of the 4 bytes from `first`, called in the routine's flavour.
NEGATE  MACRO   first
        LDW     X, #first
        IF      FAR
        CALLF   L:negate
        ELSE
        CALLR   negate
        ENDIF
        ENDM

        ROUTINE ?sdiv32_l0_l0_l1
        USES    ?udiv32_l0_l0_l1
        LD      A, S:?b0
        PUSH    A                   ; bit 7: the remainder's sign
        XOR     A, S:?b4
        PUSH    A                   ; bit 7: the quotient's sign
        TNZ     S:?b0
        JRPL    dividend
        NEGATE  ?b0
dividend:
        TNZ     S:?b4
        JRPL    divisor
        NEGATE  ?b4
divisor:
        CALLTO  ?udiv32_l0_l0_l1
        POP     A
        TNZ     A
        JRPL    quotient
        NEGATE  ?b0
quotient:
        POP     A
        TNZ     A
        JRPL    done
        NEGATE  ?b4
done:   RETURN

; The 32-bit value at (0,X), big-endian, negated in place.
negate: CPL     (X)
        CPL     (1,X)
        CPL     (2,X)
        NEG     (3,X)
        JRNE    negated
        INC     (2,X)
        JRNE    negated
        INC     (1,X)
        JRNE    negated
        INC     (X)
negated:
        RETURN
