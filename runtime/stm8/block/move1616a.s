; ?move1616_v_x_y_a: copies, ascending, A bytes from the address in Y to the address in X.
; Leaves X = source + count, Y = destination + count and A = 0.
        ROUTINE ?move1616_v_x_y_a
        EXGW    X, Y
        TNZ     A
        JREQ    done
        PUSH    A                   ; the bytes left
next:   LD      A, (X)
        LD      (Y), A
        INCW    X
        INCW    Y
        DEC     (1,SP)
        JRNE    next
        POP     A
done:   RETURN
