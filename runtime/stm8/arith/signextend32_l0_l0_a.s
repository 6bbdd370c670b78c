; ?l0 = its low A bits (1 to 32) sign-extended: shifted up to the top and arithmetically back.
; Changes A, X, ?l0 and the flags.
        ROUTINE ?signextend32_l0_l0_a
        USES    ?sll32_l0_l0_a
        USES    ?sra32_l0_l0_a
        NEG     A
        SUB     A, #-32 & 0xFF      ; 32 - A, without touching H
        PUSH    A
        CALLTO  ?sll32_l0_l0_a
        POP     A
        GOTO    ?sra32_l0_l0_a
