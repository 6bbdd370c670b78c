; exit: the end of a program, with its status in X. Interrupts stay off; the BREAK stops the
; simulator and the debuggers with the status in X, and nothing runs after it.
        MODULE  exit
        IF      FAR
        RTMODEL "__code_model", "medium_or_large"
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        RTMODEL "__code_model", "small"
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
        PUBLIC  exit
exit:   SIM
        DC8     0x8B                ; BREAK
stop:   JRA     stop
        END
