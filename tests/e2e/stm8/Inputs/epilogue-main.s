; Functions that save registers as the compiler's prologues do and end through the library
; epilogues or pop them themselves (FAR 1: far functions, the medium and large code models;
; MEDIUM 1 adds a near function of the medium model, which pops inline). Each body spoils
; what it saved; main records ?b8-?b15, A, X and SP after the calls in `seen`.
        MODULE  ?epilogue_main
        PUBLIC  main, seen
        EXTERN  ?b8, ?b9, ?b10, ?b11, ?b12, ?b13, ?b14, ?b15
        EXTERN  ?push_l2, ?push_l3, ?push_w4, ?push_w5, ?push_w6
        EXTERN  ?pop_l2, ?pop_l3, ?pop_w5, ?pop_w6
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
RETURN  MACRO
        IF      FAR
        RETF
        ELSE
        RET
        ENDIF
        ENDM
; Spoils the bytes from ?b8 (or from `first`) up to n of them, the ones the function saved.
SPOIL   MACRO   n, first
        LOCAL   again
        IF      _args > 1
        LDW     X, #first
        ELSE
        LDW     X, #?b8
        ENDIF
        LD      A, #n
again:  CLR     (X)
        INCW    X
        DEC     A
        JRNE    again
        ENDM

        SECTION .near.bss:DATA:NOROOT(0)
seen:   DS8     13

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
; Saves ?b10-?b13, beginning with ?w5: pops everything itself.
w5first: LIB    ?push_w5
        LIB     ?push_w6
        SPOIL   4, ?b10
        LIB     ?pop_w6
        LIB     ?pop_w5
        RETURN
; Saves ?l2 and ?l3 where no library epilogue is allowed: pops them inline.
popped: LIB     ?push_l2
        LIB     ?push_l3
        SPOIL   8
        LIB     ?pop_l3
        LIB     ?pop_l2
        RETURN
; Saves XH, A and CC: X is pushed whole, once.
xhigh:  PUSH    CC
        PUSH    A
        PUSHW   X
        CLR     A
        CLRW    X
        POPW    X
        POP     A
        POP     CC
        RETURN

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
        CALLF   w5first
        CALLF   popped
        ELSE
        CALL    both
        CALL    seven
        CALL    word
        CALL    w5first
        CALL    popped
        ENDIF
        IF      MEDIUM
        CALL    nearmed
        ENDIF
        LD      A, #0x5A
        LDW     X, #0x1234
        IF      FAR
        CALLF   xhigh
        ELSE
        CALL    xhigh
        ENDIF
        LD      seen+10, A
        LDW     seen+11, X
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
        RETURN

        IF      MEDIUM
        SECTION .near_func.text:CODE:NOROOT(0)
; A near function of the medium model saves ?l3 with the far routines and pops it inline.
nearmed: CALLF  ?push_l3
        SPOIL   4, ?b12
        CALLF   ?pop_l3
        RET
        ENDIF
        END
