; __low_level_init for the start-up: it spoils the data that the start-up initialises and
; answers RESULT in A (0: the start-up leaves the data as it is).
        MODULE  ?startup_lowlevel
        PUBLIC  __low_level_init
        EXTERN  initialised, zeroed
        EXTERN  ??call_low_level_init
        REQUIRE ??call_low_level_init
        IF      FAR
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
__low_level_init:
        LDW     X, #0xEEEE
        LDW     initialised, X
        LDW     zeroed, X
        LDW     zeroed+2, X
        LD      A, #RESULT
        IF      FAR
        RETF
        ELSE
        RET
        ENDIF
        END
