; Calls compiled functions that keep values in ?b8-?b15 across their own calls, with those
; registers seeded (FAR 1: far calls; LONG 0: the word function only), and records in `seen`
; SP after the calls, ?b8-?b15 and the results: keepWord(0x100) in X, keepLong(0x10002000)
; in ?l0, keepByte(0x40) in A.
        MODULE  ?compiled_saves_main
        PUBLIC  main, seen
        EXTERN  ?b0, ?b1, ?b2, ?b3, ?b8, ?b9, ?b10, ?b11, ?b12, ?b13, ?b14, ?b15
        EXTERN  keepWord, keepByte
        IF      LONG
        EXTERN  keepLong
        ENDIF

        SECTION .near.bss:DATA:NOROOT(0)
seen:   DS8     17

        IF      FAR
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
main:   MOV     ?b8, #0x18
        MOV     ?b9, #0x19
        MOV     ?b10, #0x1A
        MOV     ?b11, #0x1B
        MOV     ?b12, #0x1C
        MOV     ?b13, #0x1D
        MOV     ?b14, #0x1E
        MOV     ?b15, #0x1F
        LDW     X, #0x100
        IF      FAR
        CALLF   keepWord
        ELSE
        CALL    keepWord
        ENDIF
        LDW     seen+10, X
        IF      LONG
        MOV     ?b0, #0x10
        CLR     ?b1
        MOV     ?b2, #0x20
        CLR     ?b3
        IF      FAR
        CALLF   keepLong
        ELSE
        CALL    keepLong
        ENDIF
        LDW     X, S:?b0
        LDW     seen+12, X
        LDW     X, S:?b2
        LDW     seen+14, X
        ENDIF
        LD      A, #0x40
        IF      FAR
        CALLF   keepByte
        ELSE
        CALL    keepByte
        ENDIF
        LD      seen+16, A
        LDW     X, SP
        LDW     seen, X
        CLRW    X
copy:   LD      A, (?b8,X)
        LD      (seen+2,X), A
        INCW    X
        CPW     X, #8
        JRNE    copy
        CLRW    X
        IF      FAR
        RETF
        ELSE
        RET
        ENDIF
        END
