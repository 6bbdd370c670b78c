; ?move2424_v_e0_e1_x: copies, ascending, X bytes from the 24-bit address in ?e1 to the one
; in ?e0, indexed by Y. A, Y, ?e0 and ?e1 come back; X ends 0.
        ROUTINE ?move2424_v_e0_e1_x
        PUSH    A
        PUSHW   Y
        CLRW    Y
        TNZW    X
        JREQ    done
next:   LDF     A, ([S:?b5.e], Y)
        LDF     ([S:?b1.e], Y), A
        INCW    Y
        DECW    X
        JRNE    next
done:   POPW    Y
        POP     A
        RETURN
