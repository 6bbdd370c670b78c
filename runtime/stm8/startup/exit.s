; exit: the end of a program, with its status in X. The routines registered with atexit and
; __cxa_atexit (the destructors of the static objects among them) run first, newest first,
; when the program registers any: the member that does it comes with the registration and is
; 0 here otherwise. Interrupts stay off; the BREAK stops the simulator and the debuggers with
; the status in X, and nothing runs after it.
        MEMBER  exit
        CODESECTION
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
