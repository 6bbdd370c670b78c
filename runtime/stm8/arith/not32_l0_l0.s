; ?l0 = ~?l0. Changes ?l0 and the flags.
        ROUTINE ?not32_l0_l0
        CPL     S:?b0
        CPL     S:?b1
        CPL     S:?b2
        CPL     S:?b3
        RETURN
