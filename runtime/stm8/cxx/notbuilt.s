; __not_built_yet: the stop of a routine that is not built yet, with the text naming it in X
; (a C argument). The BREAK stops the simulator and the debuggers with 0xDEAF in X and the
; text's address in Y; nothing runs after it.
        MODULE  __not_built_yet
        IF      FAR
        RTMODEL "__code_model", "medium_or_large"
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        RTMODEL "__code_model", "small"
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
        PUBLIC  __not_built_yet
__not_built_yet:
        SIM
        LDW     Y, X
        LDW     X, #0xDEAF
        DC8     0x8B                ; BREAK
stop:   JRA     stop
        END
