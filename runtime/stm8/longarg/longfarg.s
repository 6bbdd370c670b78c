; ?longfarg16_v_w0_x, ?longfarg16_v_w0_a, ?longfarg24_v_e0_x: pushes the count of bytes (X, or
; A) of a long argument from the address in ?w0, or the 24-bit one in ?e0, below the return
; address, so that after the return they lie at SP + 1 upwards in memory order. The far
; flavour keeps the top byte of its return address in `keep` meanwhile (?b2, or ?b0 beside
; ?e0): LONGFARG name, wide (0: ?w0, 1: ?e0), count (x or a), keep.
LONGFARG MACRO  name, wide, count, keep
        LOCAL   next, done
        ROUTINE name
        IF      count
        CLRW    X
        LD      XL, A
        ENDIF
        IF      FAR
        POP     A
        LD      S:keep, A
        ENDIF
        POPW    Y
        TNZW    X
        JREQ    done
next:   DECW    X
        IF      wide
        LDF     A, ([S:?b1.e], X)
        ELSE
        LD      A, ([S:?w0.w], X)
        ENDIF
        PUSH    A
        TNZW    X
        JRNE    next
done:   PUSHW   Y
        IF      FAR
        PUSH    keep
        ENDIF
        RETURN
        ENDM
