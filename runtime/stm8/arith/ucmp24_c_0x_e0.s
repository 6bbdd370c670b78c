; The flags of the 24-bit subtraction of ?e0 from the value at (0,X): C the borrow, Z
; equality, N and V of the difference. Changes A and the flags.
        ROUTINE ?ucmp24_c_0x_e0
        LD      A, (2,X)
        SUB     A, S:?b3
        JRNE    lowbyte
        LD      A, (1,X)
        SBC     A, S:?b2
        JRNE    middle
        LD      A, (X)
        SBC     A, S:?b1            ; the low bytes are equal: this byte decides alone
        RETURN
lowbyte: LD     A, (1,X)
        SBC     A, S:?b2
middle: LD      A, (X)
        SBC     A, S:?b1
        JRNE    done
        LD      A, #1               ; a lower byte differs: not zero, and positive
done:   RETURN
