; The start-up and the vector table, linked into every program before the library. The
; reset vector reaches __program_start: SP at the top of CSTACK, __low_level_init when the
; program has one (its 0 in A skips the data initialisation), the data initialised from the
; linker's init table, the program's initialisers when it has any, then main and exit with
; main's result. Vector n reaches _interrupt_n, the program's or the library's default.
; FAR (1: the medium and large code models) makes the calls of C functions far.

        MODULE  ?cstartup
        IF      FAR
        RTMODEL "__code_model", "medium_or_large"
        ELSE
        RTMODEL "__code_model", "small"
        ENDIF
        PUBLIC  __program_start
        EXTERN  CSTACK$$Limit, .init_table$$Base, .init_table$$Limit
        EXTERN  ?b1, ?b5, ?w4, ?w5
        EXTERN  main, exit
        EXTERN  _interrupt_1, _interrupt_2, _interrupt_3, _interrupt_4, _interrupt_5, _interrupt_6, _interrupt_7, _interrupt_8, _interrupt_9, _interrupt_10, _interrupt_11, _interrupt_12, _interrupt_13, _interrupt_14, _interrupt_15, _interrupt_16, _interrupt_17, _interrupt_18, _interrupt_19, _interrupt_20, _interrupt_21, _interrupt_22, _interrupt_23, _interrupt_24, _interrupt_25, _interrupt_26, _interrupt_27, _interrupt_28, _interrupt_29, _interrupt_30, _interrupt_31
        ; Defined by the library's members that a program's use of __low_level_init or of
        ; initialisers takes in; 0 otherwise.
        EXTWEAK ??call_low_level_init, ??call_ctors

; C functions: near calls in the small code model, far ones in the others.
CCALL   MACRO   name
        IF      FAR
        CALLF   L:name
        ELSE
        CALL    L:name
        ENDIF
        ENDM

        SECTION .intvec:CONST:ROOT(0)
        DC8     0x82                ; INT
        DC24    __program_start
        DC8     0x82
        DC24    _interrupt_1
        DC8     0x82
        DC24    _interrupt_2
        DC8     0x82
        DC24    _interrupt_3
        DC8     0x82
        DC24    _interrupt_4
        DC8     0x82
        DC24    _interrupt_5
        DC8     0x82
        DC24    _interrupt_6
        DC8     0x82
        DC24    _interrupt_7
        DC8     0x82
        DC24    _interrupt_8
        DC8     0x82
        DC24    _interrupt_9
        DC8     0x82
        DC24    _interrupt_10
        DC8     0x82
        DC24    _interrupt_11
        DC8     0x82
        DC24    _interrupt_12
        DC8     0x82
        DC24    _interrupt_13
        DC8     0x82
        DC24    _interrupt_14
        DC8     0x82
        DC24    _interrupt_15
        DC8     0x82
        DC24    _interrupt_16
        DC8     0x82
        DC24    _interrupt_17
        DC8     0x82
        DC24    _interrupt_18
        DC8     0x82
        DC24    _interrupt_19
        DC8     0x82
        DC24    _interrupt_20
        DC8     0x82
        DC24    _interrupt_21
        DC8     0x82
        DC24    _interrupt_22
        DC8     0x82
        DC24    _interrupt_23
        DC8     0x82
        DC24    _interrupt_24
        DC8     0x82
        DC24    _interrupt_25
        DC8     0x82
        DC24    _interrupt_26
        DC8     0x82
        DC24    _interrupt_27
        DC8     0x82
        DC24    _interrupt_28
        DC8     0x82
        DC24    _interrupt_29
        DC8     0x82
        DC24    _interrupt_30
        DC8     0x82
        DC24    _interrupt_31

        SECTION .near_func.text:CODE:ROOT(0)
__program_start:
        LDW     X, #CSTACK$$Limit - 1
        LDW     SP, X
        LDW     X, #??call_low_level_init
        TNZW    X
        JREQ    initialise
        CALL    (X)
        TNZ     A
        JREQ    initialisers
; Records of the kind (1 copy, 2 clear), the 24-bit destination, for a copy the 24-bit
; source, and the 16-bit size.
initialise:
        LDW     X, #.init_table$$Base
record: CPW     X, #.init_table$$Limit
        JREQ    initialisers
        LD      A, (1,X)
        LD      S:?b5, A
        LD      A, (2,X)
        LD      S:?b5+1, A
        LD      A, (3,X)
        LD      S:?b5+2, A          ; the destination in ?e1
        LD      A, (X)
        CP      A, #1
        JRNE    clear
        LD      A, (4,X)
        LD      S:?b1, A
        LD      A, (5,X)
        LD      S:?b1+1, A
        LD      A, (6,X)
        LD      S:?b1+2, A          ; the source in ?e0
        LD      A, (7,X)
        LD      S:?w4, A
        LD      A, (8,X)
        LD      S:?w4+1, A
        ADDW    X, #9
        LDW     S:?w5, X
        CLRW    X
copy:   CPW     X, S:?w4
        JREQ    done
        LDF     A, ([S:?b1.e], X)
        LDF     ([S:?b5.e], X), A
        INCW    X
        JRA     copy
clear:
        LD      A, (4,X)
        LD      S:?w4, A
        LD      A, (5,X)
        LD      S:?w4+1, A
        ADDW    X, #6
        LDW     S:?w5, X
        CLRW    X
        CLR     A
zero:   CPW     X, S:?w4
        JREQ    done
        LDF     ([S:?b5.e], X), A
        INCW    X
        JRA     zero
done:   LDW     X, S:?w5
        JRA     record
initialisers:
        LDW     X, #??call_ctors
        TNZW    X
        JREQ    run
        CALL    (X)
run:    CCALL   main
        CCALL   exit
        END
