; A program for the start-up: initialised and zeroed data, a routine that runs from RAM, two
; initialisers, and a main that records what it finds in `seen` and ends with 0x4321.
; FAR 1: far functions and 3-byte initialiser entries (the medium and large code models).
        MODULE  ?startup_main
        PUBLIC  main, seen, order, initialised, zeroed, ramfunc
        EXTERN  ??call_ctors
        REQUIRE ??call_ctors

RETURN  MACRO
        IF      FAR
        RETF
        ELSE
        RET
        ENDIF
        ENDM

        SECTION .near.data:DATA:NOROOT(0)
initialised:
        DC8     0x12, 0x34, 0x56
        SECTION .near.bss:DATA:NOROOT(0)
zeroed: DS8     4
; SP at main, the initialised and zeroed bytes, the RAM routine's answer.
seen:   DS8     10
; The initialisers' marks in the order they ran, and how many ran.
order:  DS8     3
count:  DS8     1

        ; Writable: the linker places it in RAM and copies it there like data.
        SECTION .near_func.textrw:DATA:NOROOT(0)
ramfunc:
        LD      A, #0x5A
        RET

        SECTION .difunct:CONST:NOROOT(0)
        IF      FAR
        DC24    first
        DC24    second
        ELSE
        DC16    first
        DC16    second
        ENDIF

        IF      FAR
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
first:  LD      A, #0xA1
        JRA     mark
second: LD      A, #0xB2
mark:   CLRW    X
        LD      XL, A
        LD      A, count
        EXG     A, XL
        LD      (order,X), A
        INC     count
        RETURN

main:   LDW     X, SP
        LDW     seen, X
        LDW     X, initialised
        LDW     seen+2, X
        LD      A, initialised+2
        LD      seen+4, A
        LDW     X, zeroed
        LDW     seen+5, X
        LDW     X, zeroed+2
        LDW     seen+7, X
        CALL    ramfunc
        LD      seen+9, A
        LDW     X, #0x4321
        RETURN
        END
