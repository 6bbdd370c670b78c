; The unwinder's entries, which C cannot write: each of the routines that start an unwinding
; (__cxa_throw and __cxa_rethrow from the thrower, __kvrt_exception_resume from a function an
; exception leaves, the throws of std::bad_alloc, std::bad_cast and std::bad_typeid) notes SP as it was entered, under its caller's return address, and the
; callee-saved virtual registers ?b8-?b15 as the caller has them, then goes on in C with its
; arguments as they came; __kvrt_land enters a landing with the callee-saved registers the
; unwinder rebuilt, its frame's SP and the exception's control block where a call leaves a
; data pointer (X, or ?e0 with 24-bit data pointers). With them the bounds of the records the
; compiler writes for the unwinder. The unwinder's pointers are as wide as data pointers, its
; variables near: a 24-bit one holds the stack's address in its low word.
        MEMBER  ?unwind
        CODESECTION
        PUBLIC  __cxa_throw, __cxa_rethrow, __kvrt_exception_resume, __kvrt_land
        PUBLIC  __kvrt_throw_bad_alloc, __kvrt_throw_bad_cast, __kvrt_throw_bad_typeid
        PUBLIC  __kvrt_exception_sites
        EXTERN  __kvrt_throw, __kvrt_rethrow, __kvrt_resume, __kvrt_bad_alloc, __kvrt_bad_cast
        EXTERN  __kvrt_bad_typeid
        EXTERN  __kvrt_unwind_sp, __kvrt_unwind_cells
        EXTERN  __kvrt_land_sp, __kvrt_land_address, __kvrt_land_block
        EXTERN  ?b1, ?b2, ?b5, ?b6, ?w1, ?b8, ?b9, ?b10, ?b11, ?b12, ?b13, ?b14, ?b15
        EXTERN  .exc_sites$$Base, .exc_sites$$Limit

; Copies a callee-saved virtual register into its cell of the unwinder, or back. Changes A.
CELL    MACRO   reg, n, back
        IF      back
        LD      A, L:__kvrt_unwind_cells+n
        LD      S:reg, A
        ELSE
        LD      A, S:reg
        LD      L:__kvrt_unwind_cells+n, A
        ENDIF
        ENDM

CELLS   MACRO   back
        CELL    ?b8, 8, back
        CELL    ?b9, 9, back
        CELL    ?b10, 10, back
        CELL    ?b11, 11, back
        CELL    ?b12, 12, back
        CELL    ?b13, 13, back
        CELL    ?b14, 14, back
        CELL    ?b15, 15, back
        ENDM

; Notes SP and the cells, then goes on in C. The arguments (X, ?e0, ?e1, the stack) are kept.
START   MACRO   routine
        PUSHW   X
        LDW     X, SP
        ADDW    X, #2
        IF      DATA24
        CLR     L:__kvrt_unwind_sp
        ENDIF
        LDW     L:__kvrt_unwind_sp+DATA24, X
        POPW    X
        CELLS   0
        GOTO    routine
        ENDM

__cxa_throw:
        START   __kvrt_throw
__cxa_rethrow:
        START   __kvrt_rethrow
__kvrt_exception_resume:
        START   __kvrt_resume
; For operator new, __cxa_bad_cast and __cxa_bad_typeid, entered with their callers' frames.
__kvrt_throw_bad_alloc:
        START   __kvrt_bad_alloc
__kvrt_throw_bad_cast:
        START   __kvrt_bad_cast
__kvrt_throw_bad_typeid:
        START   __kvrt_bad_typeid

__kvrt_land:
        CELLS   1
        LDW     X, L:__kvrt_land_sp+DATA24
        LDW     SP, X
        IF      DATA24
        ; The block goes to ?e0, so the landing's far address goes through ?e1.
        LD      A, L:__kvrt_land_block
        LD      S:?b1, A
        LDW     X, L:__kvrt_land_block+1
        LDW     S:?w1, X
        IF      FAR
        LD      A, L:__kvrt_land_address
        LD      S:?b5, A
        LDW     X, L:__kvrt_land_address+1
        LDW     S:?b6, X
        JPF     [S:?b5.e]
        ELSE
        LDW     X, L:__kvrt_land_address
        JP      (X)
        ENDIF
        ELSEIF  FAR
        LD      A, L:__kvrt_land_address
        LD      S:?b1, A
        LDW     X, L:__kvrt_land_address+1
        LDW     S:?b2, X
        LDW     X, L:__kvrt_land_block
        JPF     [S:?b1.e]
        ELSE
        LDW     Y, L:__kvrt_land_address
        LDW     X, L:__kvrt_land_block
        JP      (Y)
        ENDIF

        SECTION .exc_sites:CONST:ROOT(0)
        SECTION .near.rodata:CONST:NOROOT(0)
__kvrt_exception_sites:
        IF      DATA24
        DC24    .exc_sites$$Base, .exc_sites$$Limit
        ELSE
        DC16    .exc_sites$$Base, .exc_sites$$Limit
        ENDIF
        END
