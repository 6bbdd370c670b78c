; operator new(size) (_Znwt): a block of the heap, one of its own for a zero-sized request.
; A full heap throws std::bad_alloc to new's caller when the program has the unwinder, else
; aborts; the throw is entered with new's caller's frame, as if that caller had thrown. The
; block comes back in X, or in ?e0 with 24-bit data pointers.
        MEMBER  _Znwt
        CODESECTION
        PUBLIC  _Znwt
        EXTERN  __heap_allocate
        IF      DATA24
        EXTERN  ?b1, ?b2, ?b3
        ENDIF
_Znwt:  TNZW    X
        JRNE    sized
        INCW    X
sized:  CALLTO  __heap_allocate
        IF      DATA24
        LD      A, S:?b1
        OR      A, S:?b2
        OR      A, S:?b3
        ELSE
        TNZW    X
        ENDIF
        JREQ    full
        RETURN
full:   THROWN  __kvrt_throw_bad_alloc
        END
