; The conversions of integers to floats, rounded to nearest even by ?fpack32, which also
; finds the leading one: the magnitude in ?l0 with its sign, and the exponent of ?l0's bit
; 31 when it holds the integer (158; 142 for a 16-bit integer in ?l0's high word).
; FROMINT32 name, signed: from ?l0; FROMINT16 name, signed: from X. Change A, X, ?l0 and
; the flags.

FROMINT32 MACRO name, signed
        ROUTINE name
        LOCAL   positive
        USES    ?fpack32
        CLR     A
        IF      signed
        TNZ     S:?b0
        JRPL    positive
        NEG32   ?b0, ?b1, ?b2, ?b3
        LD      A, #0x80
        ENDIF
positive:
        LDW     X, #158
        GOTO    ?fpack32
        ENDM

FROMINT16 MACRO name, signed
        ROUTINE name
        LOCAL   positive
        USES    ?fpack32
        CLR     A
        IF      signed
        TNZW    X
        JRPL    positive
        NEGW    X
        LD      A, #0x80
        ENDIF
positive:
        LDW     S:?w0, X
        CLRW    X
        LDW     S:?w1, X
        LDW     X, #142
        GOTO    ?fpack32
        ENDM
