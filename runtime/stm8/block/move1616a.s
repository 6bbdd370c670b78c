; ?move1616_v_x_y_a: copies, ascending, A bytes from the address in Y to the address in X.
; Leaves X = source + count, Y = destination + count and A = 0. The bytes beyond a multiple
; of four go singly, the rest four to a round, which saves a third of the cycles of single
; bytes; the count runs down on the stack. The pointers step by INCW, which keeps H as the
; caller had it (ADDW would not).
        ROUTINE ?move1616_v_x_y_a
        EXGW    X, Y
        PUSH    A                   ; the bytes left
single: LD      A, (1,SP)
        BCP     A, #3
        JREQ    rounds
        LD      A, (X)
        LD      (Y), A
        INCW    X
        INCW    Y
        DEC     (1,SP)
        JRA     single
rounds: SRL     (1,SP)
        SRL     (1,SP)              ; the rounds of four left
        JREQ    done
next:   LD      A, (X)
        LD      (Y), A
        LD      A, (1,X)
        LD      (1,Y), A
        LD      A, (2,X)
        LD      (2,Y), A
        LD      A, (3,X)
        LD      (3,Y), A
        INCW    X
        INCW    X
        INCW    X
        INCW    X
        INCW    Y
        INCW    Y
        INCW    Y
        INCW    Y
        DEC     (1,SP)
        JRNE    next
done:   POP     A                   ; 0
        RETURN
