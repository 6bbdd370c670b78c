; The compares of a float with zero: Z set exactly when it is +0 or -0. FZERO name, form:
; the float in ?l0 (form 0) or at (0,X) (form 1). Changes X and the flags.

FZERO   MACRO   name, form
        ROUTINE name
        LOCAL   done
        IF      form
        PUSHW   X
        LDW     X, (2,X)
        POPW    X
        JRNE    done
        LDW     X, (X)
        SLLW    X                   ; the sign out
        ELSE
        LDW     X, S:?w0
        SLLW    X
        JRNE    done
        LDW     X, S:?w1
        ENDIF
done:   RETURN
        ENDM
