; __unhandled_interrupt: where the vectors that a program leaves without a handler lead; the
; BREAK stops with the vector's number in A, and nothing runs after it.
        MODULE  __unhandled_interrupt
        PUBLIC  __unhandled_interrupt
        SECTION .near_func.text:CODE:NOROOT(0)
__unhandled_interrupt:
        DC8     0x8B                ; BREAK
stop:   JRA     stop
        END
