; The conversions of the float in ?l0 to integers, truncated toward zero: a NaN gives 0,
; values beyond the type's range its minimum or maximum (negative ones 0 for the unsigned
; types). FCAST32 name, signed: to 32 bits in ?l0; FCAST16 name, signed: to 16 bits in X,
; ?l0 kept. Change A, X (and ?l0 for 32 bits) and the flags.

FCAST32 MACRO   name, signed
        ROUTINE name
        LOCAL   done
        USES    ?ftoint32
        CALLTO  ?ftoint32
        IF      signed
        TNZ     S:?b0
        JRMI    saturate            ; 2^31 or more
        TNZ     A
        JRPL    done
        NEG32   ?b0, ?b1, ?b2, ?b3
        JRA     done
saturate:
        LDW     X, #0x8000
        LDW     S:?w0, X
        CLRW    X
        LDW     S:?w1, X
        TNZ     A
        JRMI    done
        CPL     S:?b0               ; 0x7FFFFFFF
        CPL     S:?b1
        CPL     S:?b2
        CPL     S:?b3
        ELSE
        TNZ     A
        JRPL    done
        CLRW    X
        LDW     S:?w0, X
        LDW     S:?w1, X
        ENDIF
done:   RETURN
        ENDM

FCAST16 MACRO   name, signed
        ROUTINE name
        LOCAL   saturate, done
        USES    ?ftoint32
        LDW     X, S:?w1
        PUSHW   X
        LDW     X, S:?w0
        PUSHW   X
        CALLTO  ?ftoint32
        LDW     X, S:?w0
        JRNE    saturate            ; 2^16 or more
        LDW     X, S:?w1
        IF      signed
        JRMI    saturate            ; 2^15 or more
        TNZ     A
        JRPL    done
        NEGW    X
        JRA     done
saturate:
        LDW     X, #0x7FFF
        TNZ     A
        JRPL    done
        INCW    X                   ; 0x8000
        ELSE
        TNZ     A
        JRPL    done
        CLRW    X
        JRA     done
saturate:
        LDW     X, #0xFFFF
        TNZ     A
        JRPL    done
        CLRW    X
        ENDIF
done:   POP     L:?b0
        POP     L:?b1
        POP     L:?b2
        POP     L:?b3
        RETURN
        ENDM
