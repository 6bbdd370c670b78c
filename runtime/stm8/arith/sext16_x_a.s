; X = A sign-extended to 16 bits. Changes X and the flags.
        ROUTINE ?sext16_x_a
        CLRW    X
        TNZ     A
        JRPL    done
        DECW    X
done:   LD      XL, A
        RETURN
