; ?l0 = ?l0 * the 32-bit value at (0,X). Changes A, X, ?l0, ?l1 and the flags.
        ROUTINE ?mul32_l0_l0_0x
        USES    ?mul32_l0_l0_l1
        LD      A, (X)
        LD      S:?b4, A
        LD      A, (1,X)
        LD      S:?b5, A
        LDW     X, (2,X)
        LDW     S:?w3, X
        GOTO    ?mul32_l0_l0_l1
