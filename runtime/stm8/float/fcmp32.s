; ?fcmp32: how ?l0 stands to the float the caller pushed last (at (1,SP) to (4,SP) before
; the call, most significant byte first), in A: 0 less, 1 unordered (a NaN), 2 equal (+0
; and -0 too), 3 greater. The compare routines turn it into flags with one CP. Changes X
; and the flags; keeps Y and H.

B       EQU     RA+1                ; the pushed float's first byte

        ROUTINE ?fcmp32
        LDW     X, S:?w0            ; a NaN in either: unordered
        SLLW    X
        CPW     X, #0xFF00
        JRULT   first
        JRUGT   unordered
        LDW     X, S:?w1
        JRNE    unordered
first:  LDW     X, (B,SP)
        SLLW    X
        CPW     X, #0xFF00
        JRULT   numbers
        JRUGT   unordered
        LDW     X, (B+2,SP)
        JRNE    unordered
numbers:
        LD      A, S:?b0            ; two zeros of any sign are equal
        OR      A, (B,SP)
        SLL     A
        OR      A, S:?b1
        OR      A, (B+1,SP)
        OR      A, S:?b2
        OR      A, (B+2,SP)
        OR      A, S:?b3
        OR      A, (B+3,SP)
        JREQ    equal
        LD      A, S:?b0
        XOR     A, (B,SP)
        JRPL    signs
        LD      A, S:?b0            ; signs differ: the negative one is less
        JRMI    less
        JRA     greater
signs:  LDW     X, S:?w0            ; one sign: the bits order the magnitudes
        CPW     X, (B,SP)
        JRNE    ordered
        LDW     X, S:?w1
        CPW     X, (B+2,SP)
        JREQ    equal
ordered:
        LD      A, S:?b0            ; C the lower magnitude; reversed below zero
        JRPL    positive
        CCF
positive:
        JRC     less
greater:
        LD      A, #3
        RETURN
less:   CLR     A
        RETURN
equal:  LD      A, #2
        RETURN
unordered:
        LD      A, #1
        RETURN
