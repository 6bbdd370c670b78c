; Calls each data EEPROM writer once (FAR 1: the far flavour), the value writers with
; interrupts masked as the start-up leaves them and __eeprom_write_many with them enabled;
; records the interrupt mask after each part in `seen`.
        MODULE  ?eeprom_main
        PUBLIC  main, seen
        EXTERN  ?b0, ?b1, ?b2, ?b3
        EXTERN  __eeprom_write_8, __eeprom_write_16, __eeprom_write_24, __eeprom_write_32
        EXTERN  __eeprom_write_many

WRITE   MACRO   name
        IF      FAR
        CALLF   L:name
        ELSE
        CALL    L:name
        ENDIF
        ENDM
; The interrupt mask, I1 and I0 of CC, into seen + at.
MASK    MACRO   at
        PUSH    CC
        POP     A
        AND     A, #0x28
        LD      seen+at, A
        ENDM

        SECTION .near.bss:DATA:NOROOT(0)
seen:   DS8     2
        SECTION .near.data:DATA:NOROOT(0)
source: DC8     0xC1, 0xC2, 0xC3, 0xC4, 0xC5

        IF      FAR
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
main:   LDW     X, #0x4000
        LD      A, #0x11
        WRITE   __eeprom_write_8
        LDW     X, #0x4001
        LDW     Y, #0x2233
        WRITE   __eeprom_write_16
        LDW     X, #0x4003
        MOV     ?b1, #0x44
        MOV     ?b2, #0x55
        MOV     ?b3, #0x66
        WRITE   __eeprom_write_24
        LDW     X, #0x4006
        MOV     ?b0, #0x77
        MOV     ?b1, #0x88
        MOV     ?b2, #0x99
        MOV     ?b3, #0xAA
        WRITE   __eeprom_write_32
        MASK    0
        RIM
        LDW     X, #0x400A
        CLR     ?b1
        LDW     Y, #source
        LDW     ?b2, Y
        LDW     Y, #5
        WRITE   __eeprom_write_many
        MASK    1
        SIM
        CLRW    X
        IF      FAR
        RETF
        ELSE
        RET
        ENDIF
        END
