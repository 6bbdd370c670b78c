; ?mov_<dst>_<src>: copies one virtual register into another of its width byte by byte with
; MOV, which leaves every flag alone: MOVE name, dst0, src0, dst1, src1 [, dst2, src2 [,
; dst3, src3]]. Changes the destination only.

MOVE    MACRO   name, d0, s0, d1, s1, d2, s2, d3, s3
        ROUTINE name
        MOV     S:d0, S:s0
        MOV     S:d1, S:s1
        IF      _args > 5
        MOV     S:d2, S:s2
        ENDIF
        IF      _args > 7
        MOV     S:d3, S:s3
        ENDIF
        RETURN
        ENDM
