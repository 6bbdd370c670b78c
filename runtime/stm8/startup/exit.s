; exit: the end of a program, with its status in X. The routines registered with atexit and
; __cxa_atexit (the destructors of the static objects among them) run first, newest first,
; when the program registers any: the member that does it comes with the registration and is
; 0 here otherwise. Interrupts stay off; the BREAK stops the simulator and the debuggers with
; the status in X, and nothing runs after it.
        MODULE  exit
        IF      FAR
        RTMODEL "__code_model", "medium_or_large"
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        RTMODEL "__code_model", "small"
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
        PUBLIC  exit
        EXTWEAK ??call_exit_entries
exit:   PUSHW   X
        LDW     X, #??call_exit_entries
        TNZW    X
        JREQ    stopped
        CALL    (X)
stopped:
        POPW    X
        SIM
        DC8     0x8B                ; BREAK
stop:   JRA     stop
        END
