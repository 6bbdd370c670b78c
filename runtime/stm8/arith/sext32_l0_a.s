; ?l0 = A sign-extended to 32 bits. Changes A, ?l0 and the flags.
        ROUTINE ?sext32_l0_a
        LD      S:?b3, A
        SIGNBYTE
        LD      S:?b2, A
        LD      S:?b1, A
        LD      S:?b0, A
        RETURN
