; ??call_low_level_init: the start-up's call of the program's __low_level_init, which a
; program that defines it takes in; its result in A (0 skips the data initialisation) goes
; back to the start-up.
        MEMBER  ??call_low_level_init
        PUBLIC  ??call_low_level_init
        EXTERN  __low_level_init
        SECTION .near_func.text:CODE:NOROOT(0)
??call_low_level_init:
        IF      FAR
        CALLF   L:__low_level_init
        ELSE
        CALL    L:__low_level_init
        ENDIF
        RET
        END
