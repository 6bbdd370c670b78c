; ?move2416_v_e0_x_y: copies, ascending, Y bytes from the address in X to the 24-bit address
; in ?e0, through ?w2 and the index X. A and ?e0 come back.
        ROUTINE ?move2416_v_e0_x_y
        PUSH    A
        LDW     S:?w2, X
        CLRW    X
        TNZW    Y
        JREQ    done
next:   LD      A, ([S:?w2.w], X)
        LDF     ([S:?b1.e], X), A
        INCW    X
        DECW    Y
        JRNE    next
done:   POP     A
        RETURN
