; ?move1616_v_x_y_tos16: copies, ascending, the count of bytes that the caller pushed as a
; word just before the call from the address in Y to the address in X. The word stays where
; it is. Leaves Y = destination + count, X = count and ?w0 = source; A comes back. The count
; runs down in ?w0 by its bytes (DEC keeps H): the low byte's rounds, one more round of 256
; for each unit of the high byte, which starts one higher when the low byte is not 0.
        ROUTINE ?move1616_v_x_y_tos16
        PUSH    A
        PUSHW   Y                   ; the source, for ?w0 at the end
        EXGW    X, Y
        LD      A, (RA+5,SP)        ; the count, above the return address and the two pushes
        LD      S:?b1, A
        LD      A, (RA+4,SP)
        LD      S:?b0, A
        OR      A, S:?b1
        JREQ    done
        TNZ     S:?b1
        JREQ    next
        INC     S:?b0
next:   LD      A, (X)
        LD      (Y), A
        INCW    X
        INCW    Y
        DEC     S:?b1
        JRNE    next
        DEC     S:?b0
        JRNE    next
done:   LDW     X, (RA+4,SP)
        POP     ?b0
        POP     ?b1
        POP     A
        RETURN
