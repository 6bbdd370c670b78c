; __zrn_get_typeid: typeid of a polymorphic object, X its address. The object's table holds the
; type information in the entry before the table's address point; the entry is as wide as a
; code address, big-endian, so the data address is its last two bytes. Through a null pointer
; there is no object: __cxa_bad_typeid, jumped to so that its throw leaves from the frame of
; the typeid.
        MEMBER  __zrn_get_typeid
        CODESECTION
        PUBLIC  __zrn_get_typeid
        EXTERN  __cxa_bad_typeid
__zrn_get_typeid:
        TNZW    X
        JREQ    no_object
        LDW     X, (X)
        DECW    X
        DECW    X
        LDW     X, (X)
        RETURN
no_object:
        GOTO    __cxa_bad_typeid
        END
