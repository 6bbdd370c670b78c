; memset(destination, value, count): fills the count of bytes with the value's low byte and
; returns the destination: X, Y, ?w0 with 16-bit pointers, ?e0, X, Y with 24-bit ones.
        ROUTINE memset
        IF      DATA24
        LD      A, XL
        CLRW    X
        TNZW    Y
        JREQ    done
next:   LDF     ([S:?b1.e], X), A
        INCW    X
        DECW    Y
        JRNE    next
        ELSE
        LDW     S:?w1, X
        LD      A, YL
        LDW     Y, X
        LDW     X, S:?w0
        TNZW    X
        JREQ    filled
fill:   LD      (Y), A
        INCW    Y
        DECW    X
        JRNE    fill
filled: LDW     X, S:?w1
        ENDIF
done:   RETURN
