; ?l0 = ?l0 op the second operand, in ?l1 (form 0) or at (0,X) (form 1); the and, or and
; exclusive or of LOGIC32 name, op, form. Changes A, ?l0 and the flags; X stays.

LOGIC32 MACRO   name, op, form
        ROUTINE name
        LD      A, S:?b0
        IF      form
        op      A, (X)
        ELSE
        op      A, S:?b4
        ENDIF
        LD      S:?b0, A
        LD      A, S:?b1
        IF      form
        op      A, (1,X)
        ELSE
        op      A, S:?b5
        ENDIF
        LD      S:?b1, A
        LD      A, S:?b2
        IF      form
        op      A, (2,X)
        ELSE
        op      A, S:?b6
        ENDIF
        LD      S:?b2, A
        LD      A, S:?b3
        IF      form
        op      A, (3,X)
        ELSE
        op      A, S:?b7
        ENDIF
        LD      S:?b3, A
        RETURN
        ENDM
