; operator new(size) (_Znwt): a block of the heap, one of its own for a zero-sized request.
; A full heap throws std::bad_alloc to new's caller when the program has the unwinder, else
; aborts; the throw is entered with new's caller's frame, as if that caller had thrown.
        MEMBER  _Znwt
        CODESECTION
        PUBLIC  _Znwt
        EXTERN  __heap_allocate
_Znwt:  TNZW    X
        JRNE    sized
        INCW    X
sized:  CALLTO  __heap_allocate
        TNZW    X
        JREQ    full
        RETURN
full:   THROWN  __kvrt_throw_bad_alloc
        END
