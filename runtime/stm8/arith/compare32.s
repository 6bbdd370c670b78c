; The flags of the 32-bit subtraction of the second operand, in ?l1 (form 0) or at (0,X)
; (form 1), from ?l0: C the borrow, Z equality, N and V of the difference, so signed and
; unsigned conditions both read right. COMPARE32 name, form, keep: with keep 1 A stays.
; The signed and the unsigned compares differ only in what they may change.

; The byte difference, the operand at `mine` in ?l0 and the other at `theirs` or (i,X).
CMPBYTE MACRO   op, mine, theirs, i, form
        LD      A, S:mine
        IF      form
        op      A, (i,X)
        ELSE
        op      A, S:theirs
        ENDIF
        ENDM

COMPARE32 MACRO name, form, keep
        ROUTINE name
        IF      keep
        PUSH    A
        ENDIF
        CMPBYTE SUB, ?b3, ?b7, 3, form
        JRNE    diff3
        CMPBYTE SBC, ?b2, ?b6, 2, form
        JRNE    diff2
        CMPBYTE SBC, ?b1, ?b5, 1, form
        JRNE    diff1
        CMPBYTE SBC, ?b0, ?b4, 0, form  ; the lower bytes are equal: this one decides alone
        JRA     done
diff3:  CMPBYTE SBC, ?b2, ?b6, 2, form
diff2:  CMPBYTE SBC, ?b1, ?b5, 1, form
diff1:  CMPBYTE SBC, ?b0, ?b4, 0, form
        JRNE    done
        LD      A, #1               ; a lower byte differs: not zero, and positive
done:
        IF      keep
        POP     A
        ENDIF
        RETURN
        ENDM
