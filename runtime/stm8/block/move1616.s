; ?move1616_v_x_y_tos16: copies, ascending, the count of bytes that the caller pushed as a
; word just before the call from the address in Y to the address in X. The word stays where
; it is. Leaves Y = destination + count, X = count and ?w0 = source; A comes back.
        ROUTINE ?move1616_v_x_y_tos16
        PUSH    A
        LDW     S:?w0, Y
        LDW     Y, X
        CLRW    X                   ; the index, up to the count at (RA+2,SP)
next:   CPW     X, (RA+2,SP)
        JREQ    done
        LD      A, ([S:?w0.w], X)
        LD      (Y), A
        INCW    X
        INCW    Y
        JRA     next
done:   POP     A
        RETURN
