; enable_interrupts: port A's external interrupt enabled and the interrupt mask cleared, for the
; C program that cannot write them itself yet.
        MODULE  interrupt_enable
        PUBLIC  enable_interrupts
PA_CR2  EQU     0x5004
        SECTION `.near_func.text`:CODE:NOROOT(0)
enable_interrupts:
        MOV     PA_CR2, #0xFF
        RIM
        RET
        END
