; __zrn_get_typeid: typeid of a polymorphic object, its address in X (in ?e0 with 24-bit data
; pointers, and the result there too). The object's table holds the type information in the
; entry before the table's address point; the entry is as wide as a code address, big-endian,
; so the data address is its last two bytes, or all of a 3-byte entry with 24-bit data
; pointers. Through a null pointer there is no object: __cxa_bad_typeid, jumped to so that its
; throw leaves from the frame of the typeid.
        MEMBER  __zrn_get_typeid
        CODESECTION
        PUBLIC  __zrn_get_typeid
        EXTERN  __cxa_bad_typeid

; ?e0 := the n bytes (2 or 3) at the address in ?e0, widened. Changes A and X.
FETCH   MACRO   n
        CLRW    X
        IF      n == 3
        LDF     A, ([S:?b1.e], X)
        PUSH    A
        INCW    X
        ELSE
        PUSH    #0
        ENDIF
        LDF     A, ([S:?b1.e], X)
        PUSH    A
        INCW    X
        LDF     A, ([S:?b1.e], X)
        LD      S:?b3, A
        POP     A
        LD      S:?b2, A
        POP     A
        LD      S:?b1, A
        ENDM

        IF      DATA24
        EXTERN  ?b1, ?b2, ?b3, ?w1
__zrn_get_typeid:
        LD      A, S:?b1
        OR      A, S:?b2
        OR      A, S:?b3
        JREQ    no_object
        FETCH   3
        ; The table lies in one 64 KiB bank: its entries are reached through the low word.
        LDW     X, S:?w1
        SUBW    X, #2 + FAR
        LDW     S:?w1, X
        FETCH   2 + FAR
        RETURN
        ELSE
__zrn_get_typeid:
        TNZW    X
        JREQ    no_object
        LDW     X, (X)
        DECW    X
        DECW    X
        LDW     X, (X)
        RETURN
        ENDIF
no_object:
        GOTO    __cxa_bad_typeid
        END
