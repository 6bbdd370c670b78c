; ?l0 = ?l0 op the second operand, in ?l1 (form 0) or at (0,X) (form 1); the additions and
; subtractions of ADDSUB32 name, first, next, form (the instructions for the lowest byte and
; the others). Changes A, ?l0 and the flags; X stays.

ADDSUB32 MACRO  name, first, next, form
        ROUTINE name
        PUSH    CC                  ; ADD and ADC set H
        LD      A, S:?b3
        IF      form
        first   A, (3,X)
        ELSE
        first   A, S:?b7
        ENDIF
        LD      S:?b3, A
        LD      A, S:?b2
        IF      form
        next    A, (2,X)
        ELSE
        next    A, S:?b6
        ENDIF
        LD      S:?b2, A
        LD      A, S:?b1
        IF      form
        next    A, (1,X)
        ELSE
        next    A, S:?b5
        ENDIF
        LD      S:?b1, A
        LD      A, S:?b0
        IF      form
        next    A, (X)
        ELSE
        next    A, S:?b4
        ENDIF
        LD      S:?b0, A
        POP     CC
        RETURN
        ENDM
