; The data EEPROM writers of the STM8S family (the flash controller's FLASH_IAPSR at 0x505F and
; FLASH_DUKR at 0x5064; a family with other addresses gets its own build of these sources).
; __eeprom_write_many writes Y bytes from the 24-bit address in ?e0 to the EEPROM address in
; X: it unlocks the data EEPROM when it is locked, writes a byte at a time, waits for the end
; of each programming a bounded time (a core without the controller never ends it: the wait
; runs out, the bytes are in memory all the same), and locks it again. The interrupt mask
; stays as it was. The writers of one value push it and write it from the stack.
FLASH_IAPSR EQU 0x505F
FLASH_DUKR  EQU 0x5064
DUL         EQU 3                   ; data EEPROM unlocked
EOP         EQU 2                   ; end of programming

; __eeprom_write_8, _16, _24, _32: the value of A, Y, ?e0 or ?l0 to the EEPROM address in X,
; through __eeprom_write_many from the stack: EEPROMWRITE bits. __eeprom_write_many itself:
; EEPROMMANY.
EEPROMWRITE MACRO bits
        ROUTINE __eeprom_write_<bits>
        USES    __eeprom_write_many
        IF      bits == 8
        PUSH    A
        ENDIF
        IF      bits == 16
        PUSHW   Y
        ENDIF
        IF      bits == 24
        PUSH    ?b3
        PUSH    ?b2
        PUSH    ?b1
        ENDIF
        IF      bits == 32
        PUSH    ?b3
        PUSH    ?b2
        PUSH    ?b1
        PUSH    ?b0
        ENDIF
        FROMSTACK bits / 8
        ENDM

; The writer of the value pushed just before: bytes of it, the pushed bytes' count n.
FROMSTACK MACRO n
        LDW     Y, SP
        INCW    Y
        LDW     S:?b2, Y
        CLR     S:?b1
        LDW     Y, #n
        CALLTO  __eeprom_write_many
        ADD     SP, #n
        RETURN
        ENDM

EEPROMMANY MACRO
        ROUTINE __eeprom_write_many
        LOCAL   unlocked, next, wait, written, done
        BTJT    FLASH_IAPSR, #DUL, unlocked
        MOV     FLASH_DUKR, #0xAE
        MOV     FLASH_DUKR, #0x56
unlocked:
        LDW     S:?w2, X            ; the destination; X indexes both
        CLRW    X
        TNZW    Y
        JREQ    done
next:   LDF     A, ([S:?b1.e], X)
        LD      ([S:?w2.w], X), A
        LDW     S:?w3, Y
        LDW     Y, #0x4000          ; some 5 ms at 16 MHz
wait:   BTJT    FLASH_IAPSR, #EOP, written
        DECW    Y
        JRNE    wait
written:
        LDW     Y, S:?w3
        INCW    X
        DECW    Y
        JRNE    next
done:   BRES    FLASH_IAPSR, #DUL
        RETURN
        ENDM
