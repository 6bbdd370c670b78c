; Functions that save virtual registers as the compiler's prologues do and end through the
; library epilogues (FAR 1: far functions, the medium and large code models). Each body
; spoils what it saved; main records them and SP after the calls in `seen`.
        MODULE  ?epilogue_main
        PUBLIC  main, seen
        EXTERN  ?b8, ?b9, ?b10, ?b11, ?b12, ?b13, ?b14, ?b15
        EXTERN  ?push_l2, ?push_l3, ?push_w4, ?push_w6
        EXTERN  ?epilogue_l2_l3, ?epilogue_l2_w6, ?epilogue_w4

LIB     MACRO   name
        IF      FAR
        CALLF   L:name
        ELSE
        CALL    L:name
        ENDIF
        ENDM
ENDVIA  MACRO   name
        IF      FAR
        JPF     L:name
        ELSE
        JP      L:name
        ENDIF
        ENDM
; Spoils the bytes ?b8 up to ?b8 + n - 1, the ones the function saved.
SPOIL   MACRO   n
        LOCAL   again
        LDW     X, #?b8
        LD      A, #n
again:  CLR     (X)
        INCW    X
        DEC     A
        JRNE    again
        ENDM

        SECTION .near.bss:DATA:NOROOT(0)
seen:   DS8     10

        IF      FAR
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
; Saves ?l2 and ?l3: one jump, no pop of its own.
both:   LIB     ?push_l2
        LIB     ?push_l3
        SPOIL   8
        ENDVIA  ?epilogue_l2_l3
; Saves ?b8-?b14 as ?l2, ?w6, ?b14: pops ?b14 itself.
seven:  LIB     ?push_l2
        LIB     ?push_w6
        PUSH    ?b14
        SPOIL   7
        POP     ?b14
        ENDVIA  ?epilogue_l2_w6
; Saves ?w4 alone.
word:   LIB     ?push_w4
        SPOIL   2
        ENDVIA  ?epilogue_w4

main:   MOV     ?b8, #0x18
        MOV     ?b9, #0x19
        MOV     ?b10, #0x1A
        MOV     ?b11, #0x1B
        MOV     ?b12, #0x1C
        MOV     ?b13, #0x1D
        MOV     ?b14, #0x1E
        MOV     ?b15, #0x1F
        IF      FAR
        CALLF   both
        CALLF   seven
        CALLF   word
        ELSE
        CALL    both
        CALL    seven
        CALL    word
        ENDIF
        LDW     X, SP
        LDW     seen, X
        LDW     X, S:?b8
        LDW     seen+2, X
        LDW     X, S:?b10
        LDW     seen+4, X
        LDW     X, S:?b12
        LDW     seen+6, X
        LDW     X, S:?b14
        LDW     seen+8, X
        CLRW    X
        IF      FAR
        RETF
        ELSE
        RET
        ENDIF
        END
