; A program for the vector table: with HANDLERS 1 it has handlers of TRAP (vector 1) and of
; vector 5 (port A's external interrupt), which count in `taken`, and main waits with
; interrupts on until vector 5 came; without, its TRAP reaches the library's default.
        MODULE  ?vectors_main
        PUBLIC  main, taken
PA_CR2  EQU     0x5004

        SECTION .near.bss:DATA:NOROOT(0)
taken:  DS8     2

        SECTION .near_func.text:CODE:NOROOT(0)
        IF      HANDLERS
        PUBLIC  _interrupt_1, _interrupt_5
_interrupt_1:
        INC     taken
        IRET
_interrupt_5:
        INC     taken+1
        IRET
        ENDIF

main:   TRAP
        MOV     PA_CR2, #0xFF
        RIM
        LDW     X, #20000
wait:   TNZ     taken+1
        JRNE    done
        DECW    X
        JRNE    wait
done:   LDW     X, taken
        RET
        END
