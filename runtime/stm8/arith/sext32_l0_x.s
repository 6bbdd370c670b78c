; ?l0 = X sign-extended to 32 bits. Changes X, ?l0 and the flags.
        ROUTINE ?sext32_l0_x
        LDW     S:?w1, X
        CLRW    X
        TNZ     S:?b2
        JRPL    done
        DECW    X
done:   LDW     S:?w0, X
        RETURN
