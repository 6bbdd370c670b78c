; ?lN += 1 (INC32) or -= 1 (DEC32) in place, the register's bytes b0 to b3 and words w0 and
; w1. Changes the register and the flags (X too may change).

INC32   MACRO   name, b0, b1, b2, b3, w0, w1
        LOCAL   done
        ROUTINE name
        INC     S:b3
        JRNE    done
        INC     S:b2
        JRNE    done
        INC     S:b1
        JRNE    done
        INC     S:b0
done:   RETURN
        ENDM

DEC32   MACRO   name, b0, b1, b2, b3, w0, w1
        LOCAL   lowword
        ROUTINE name
        LDW     X, S:w1
        JRNE    lowword
        LDW     X, S:w0
        DECW    X
        LDW     S:w0, X
        CLRW    X
lowword: DECW    X
        LDW     S:w1, X
        RETURN
        ENDM
