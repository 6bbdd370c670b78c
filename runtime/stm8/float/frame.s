; What the floating-point arithmetic routines share: the classes an operand falls in, and
; the frame the routines keep below their saved CC while they work, which ?funpack32 fills.
; A float is IEEE binary32, most significant byte first: ?b0 holds the sign and the high
; exponent bits of ?l0.

; An operand's class byte: the sign in bit 7, and one of these (none: a finite non-zero
; number). ?fpack32 takes the same byte for its result.
C_ZERO  EQU     1
C_INF   EQU     2
C_NAN   EQU     4

; The frame, as offsets from SP in the routine: the exponents of the first and the second
; operand (16 bits, biased, below 1 for subnormals), their class bytes, 6 bytes of work and
; the result's sign.
F_EA    EQU     1
F_EB    EQU     3
F_CA    EQU     5
F_CB    EQU     6
F_WORK  EQU     7
F_S     EQU     13
FRAME   EQU     13

; Opens the frame below the saved CC and takes both operands apart into it.
FRAMEIN MACRO
        PUSH    CC                  ; the arithmetic sets H
        SUB     SP, #FRAME
        CALLTO  ?funpack32
        ENDM

; Goes to `nan` when either operand is a NaN; else A holds both class bytes or'ed.
EITHERNAN MACRO nan
        LD      A, (F_CA,SP)
        OR      A, (F_CB,SP)
        BCP     A, #C_NAN
        JRNE    nan
        ENDM

; The sign of a product or quotient, the exclusive or of the operands', to (F_S,SP).
PRODUCTSIGN MACRO
        LD      A, (F_CA,SP)
        XOR     A, (F_CB,SP)
        AND     A, #0x80
        LD      (F_S,SP), A
        ENDM

; Leaves through ?fpack32 with its inputs in A, X and ?l0 (it returns to the caller).
FRAMEOUT MACRO
        ADD     SP, #FRAME
        POP     CC
        GOTO    ?fpack32
        ENDM
