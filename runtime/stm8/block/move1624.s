; ?move1624_v_x_e0_y: copies, ascending, Y bytes from the 24-bit address in ?e0 to the
; address in X, through ?w2 and the index X. A and ?e0 come back.
        ROUTINE ?move1624_v_x_e0_y
        PUSH    A
        LDW     S:?w2, X
        CLRW    X
        TNZW    Y
        JREQ    done
next:   LDF     A, ([S:?b1.e], X)
        LD      ([S:?w2.w], X), A
        INCW    X
        DECW    Y
        JRNE    next
done:   POP     A
        RETURN
