; ?l0 = -?l0. Changes ?l0 and the flags.
        ROUTINE ?neg32_l0_l0
        NEG32   ?b0, ?b1, ?b2, ?b3
        RETURN
