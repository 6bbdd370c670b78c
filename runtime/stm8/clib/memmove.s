; memmove(destination, source, count): memcpy, unless the destination lies above the source
; inside it, then the bytes go from the last down. Registers as memcpy's.
        ROUTINE memmove
        USES    memcpy
        IF      DATA24
        LDW     Y, S:?w1            ; the low 16 bits of destination - source
        SUBW    Y, ?w3
        LD      A, S:?b1
        SBC     A, S:?b5
        JRNE    forward             ; below the source, or 64 KiB above it and more
        TNZW    Y
        JREQ    forward
        PUSHW   X
        EXGW    X, Y
        CPW     X, (1,SP)
        POPW    X
        JRUGE   forward             ; at or past the source's end
back:   TNZW    X
        JREQ    done
        DECW    X
        LDF     A, ([S:?b5.e], X)
        LDF     ([S:?b1.e], X), A
        JRA     back
        ELSE
        LDW     S:?w1, Y
        LDW     S:?w2, X
        CPW     X, S:?w1
        JRULE   forward             ; at or below the source
        LDW     X, S:?w1
        ADDW    X, ?w0
        JRC     backward            ; the source's end wraps: the destination is inside
        CPW     X, S:?w2
        JRULE   forward             ; at or past the source's end
backward:
        LDW     X, S:?w0
back:   TNZW    X
        JREQ    moved
        DECW    X
        LD      A, ([S:?w1.w], X)
        LD      ([S:?w2.w], X), A
        JRA     back
moved:  LDW     X, S:?w2
        ENDIF
done:   RETURN
forward:
        IF      DATA24
        ELSE
        LDW     X, S:?w2
        ENDIF
        GOTO    memcpy
