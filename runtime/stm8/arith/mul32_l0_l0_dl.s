; ?l0 = ?l0 * the 32-bit constant after the call, returning past it. Changes A, X, ?l0, ?l1
; and the flags.
        ROUTINE ?mul32_l0_l0_dl
        USES    ?mul32_l0_l0_l1
        CONST32 ?b4, ?b5, ?b6, ?b7, ?w2, ?w3
        GOTO    ?mul32_l0_l0_l1
