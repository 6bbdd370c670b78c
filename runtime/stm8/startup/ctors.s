; ??call_ctors: calls the program's initialisers in the order of the ".difunct" table, which a
; program with initialisers takes in: entries of 2 bytes in the small code model, 3 in the
; others. The table cursor stays on the stack across each call.
        MEMBER  ??call_ctors
        PUBLIC  ??call_ctors
        EXTERN  .difunct$$Base, .difunct$$Limit
        EXTERN  ?b1
        SECTION .near_func.text:CODE:NOROOT(0)
??call_ctors:
        LDW     X, #.difunct$$Base
next:   CPW     X, #.difunct$$Limit
        JREQ    done
        PUSHW   X
        IF      FAR
        LD      A, (X)
        LD      S:?b1, A
        LDW     X, (1,X)
        LDW     S:?b1+1, X
        CALLF   [S:?b1.e]
        POPW    X
        ADDW    X, #3
        ELSE
        LDW     X, (X)
        CALL    (X)
        POPW    X
        ADDW    X, #2
        ENDIF
        JRA     next
done:   RET
        END
