; ?l0 = ?l0 / ?l1 truncated toward zero and ?l1 = ?l0 % ?l1 with the dividend's sign: the
; unsigned division of the magnitudes, whose results by zero (all ones, the dividend) become
; -1 or +1 and the dividend. Changes A, X, Y, ?l0, ?l1 and the flags.
        ROUTINE ?sdiv32_l0_l0_l1
        USES    ?udiv32_l0_l0_l1
        LD      A, S:?b0
        PUSH    A                   ; bit 7: the remainder's sign
        XOR     A, S:?b4
        PUSH    A                   ; bit 7: the quotient's sign
        TNZ     S:?b0
        JRPL    dividend
        NEG32   ?b0, ?b1, ?b2, ?b3
dividend:
        TNZ     S:?b4
        JRPL    divisor
        NEG32   ?b4, ?b5, ?b6, ?b7
divisor:
        CALLTO  ?udiv32_l0_l0_l1
        POP     A
        TNZ     A
        JRPL    quotient
        NEG32   ?b0, ?b1, ?b2, ?b3
quotient:
        POP     A
        TNZ     A
        JRPL    done
        NEG32   ?b4, ?b5, ?b6, ?b7
done:   RETURN
