; The flavour of a library routine and the helpers the routines share, read before each
; routine's source. The build sets four values: FAR (1: the routine ends in RETF and finds
; a 3-byte return address), SUFFIX (1: its name carries "_f", the far flavour of the small
; library), SMALL (1: the small code model's library, else the medium and large ones) and
; DATA (0 to 2: the small, medium and large data model of a module whose code depends on
; the data pointers' width, 3: a module that serves every data model).
;
; Every routine keeps CC.H, CC.I0 and CC.I1: one that executes an instruction setting H
; (ADD, ADC, ADDW, SUBW, MUL, DIV, DIVW) saves CC and restores it before it returns.

; Bytes of the return address above the caller's SP.
RA      EQU     2 + FAR

; Data pointers of 24 bits, the large data model's; 16 bits in the others.
DATA24  EQU     DATA == 2

; The code model and the data model the module's library belongs to.
MODELS  MACRO
        IF      SMALL
        RTMODEL "__code_model", "small"
        ELSE
        RTMODEL "__code_model", "medium_or_large"
        ENDIF
        IF      DATA == 0
        RTMODEL "__data_model", "small"
        ELSEIF  DATA == 1
        RTMODEL "__data_model", "medium"
        ELSEIF  DATA == 2
        RTMODEL "__data_model", "large"
        ELSE
        RTMODEL "__data_model", "*"
        ENDIF
        ENDM

; The code section of the flavour.
CODESECTION MACRO
        IF      FAR
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
        ENDM

; Opens a module that is the same in both flavours of the small library (the start-up's side
; and the C++ support), which names its entries itself.
MEMBER  MACRO   name
        MODULE  name
        MODELS
        ENDM

; Opens the module of the routine `name`: its name in this flavour, offered to the linker,
; the code section of the flavour and the code model its library belongs to.
ROUTINE MACRO   name
        IF      SUFFIX
        MODULE  <name>_f
        PUBLIC  <name>_f
        ELSE
        MODULE  name
        PUBLIC  name
        ENDIF
        MODELS
        EXTERN  ?b0, ?b1, ?b2, ?b3, ?b4, ?b5, ?b6, ?b7, ?b8, ?b9, ?b10, ?b11, ?b12, ?b13, ?b14, ?b15
        EXTERN  ?w0, ?w1, ?w2, ?w3, ?w4, ?w5, ?w6, ?w7
        CODESECTION
        IF      SUFFIX
<name>_f:
        ELSE
name:
        ENDIF
        ENDM

RETURN  MACRO
        IF      FAR
        RETF
        ELSE
        RET
        ENDIF
        ENDM

; Another routine of the library in this flavour: declared, called, jumped to.
USES    MACRO   name
        IF      SUFFIX
        EXTERN  <name>_f
        ELSE
        EXTERN  name
        ENDIF
        ENDM

CALLTO  MACRO   name
        IF      SUFFIX
        CALLF   L:<name>_f
        ELSEIF  FAR
        CALLF   L:name
        ELSE
        CALL    L:name
        ENDIF
        ENDM

GOTO    MACRO   name
        IF      SUFFIX
        JPF     L:<name>_f
        ELSEIF  FAR
        JPF     L:name
        ELSE
        JP      L:name
        ENDIF
        ENDM

; The end of a C++ routine that fails: the throw through the unwinder's entry `entry` when
; the program has the unwinder (a program that throws or catches links its cells), else
; abort. Both are weak or plain references that bring nothing in. Changes X.
THROWN  MACRO   entry
        LOCAL   stop
        EXTWEAK __kvrt_unwind_cells, entry
        EXTERN  abort
        LDW     X, #__kvrt_unwind_cells
        TNZW    X
        JREQ    stop
        GOTO    entry
stop:   GOTO    abort
        ENDM

; Data after the call: in the near flavour the return address points to it; the far flavour
; cannot reach it through X and pushes it first (FARDATA). `at` is the offset from SP of the
; return address's first byte.
;
; Moves the return address past n bytes of data without changing H. Changes A.
SKIPDATA MACRO  n, at
        LOCAL   done
        LD      A, (at+RA-1,SP)
        SUB     A, #256 - n         ; no borrow: the low byte carried
        LD      (at+RA-1,SP), A
        JRC     done
        INC     (at+RA-2,SP)
        IF      FAR
        JRNE    done
        INC     (at,SP)
        ENDIF
done:
        ENDM

; Far flavour: pushes the n bytes of data after the call (the first at (1,SP), as memory
; holds them) and moves the return address past them. They are read through a 24-bit
; pointer, which must be in memory at a fixed address: the virtual register byte `ptr` and
; the word `ptrw` after it, which the routine may change, receive the old return address.
; Changes A and X.
FARDATA MACRO   n, ptr, ptrw, at
        LOCAL   next
        LD      A, (at,SP)
        LD      S:ptr, A
        LDW     X, (at+1,SP)
        LDW     S:ptrw, X
        SKIPDATA n, at
        LDW     X, #n
next:   DECW    X
        LDF     A, ([S:ptr.e], X)
        PUSH    A
        TNZW    X
        JRNE    next
        ENDM

; The 32-bit constant after the call into the virtual register of the bytes b0 to b3 (words
; w0 and w1), with the return address at (1,SP): moved past the constant. Changes A and X.
CONST32 MACRO   b0, b1, b2, b3, w0, w1
        IF      FAR
        FARDATA 4, b1, w1, 1
        POPW    X
        LDW     S:w0, X
        POPW    X
        LDW     S:w1, X
        ELSE
        LDW     X, (1,SP)
        LD      A, (X)
        LD      S:b0, A
        LD      A, (1,X)
        LD      S:b1, A
        LDW     X, (2,X)
        LDW     S:w1, X
        SKIPDATA 4, 1
        ENDIF
        ENDM

; A = 0xFF when A is negative, else 0. Changes the flags.
SIGNBYTE MACRO
        SLL     A
        CLR     A
        SBC     A, #0
        ENDM

; -?l (bytes b0 to b3) in place, through memory: H and the registers stay.
NEG32   MACRO   b0, b1, b2, b3
        LOCAL   done
        CPL     S:b0
        CPL     S:b1
        CPL     S:b2
        NEG     S:b3
        JRNE    done
        INC     S:b2
        JRNE    done
        INC     S:b1
        JRNE    done
        INC     S:b0
done:
        ENDM
