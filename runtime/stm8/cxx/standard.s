; The standard exceptions the library throws itself: std::exception, std::bad_alloc (a full
; heap under operator new), std::bad_cast (a failed dynamic_cast to a reference) and
; std::bad_typeid (typeid through a null pointer). Each has
; its table, its type information and name, its destructors, which have nothing to destroy
; (the deleting one gives the object back to operator delete), and what(). A program whose
; handlers name them finds them here; the unwinder's entries that throw them bring them in.
        MEMBER  ?standard_exceptions
        PUBLIC  _ZTVSt9exception, _ZTISt9exception, _ZTSSt9exception
        PUBLIC  _ZNSt9exceptionD1Ev, _ZNSt9exceptionD2Ev, _ZNSt9exceptionD0Ev, _ZNKSt9exception4whatEv
        PUBLIC  _ZTVSt9bad_alloc, _ZTISt9bad_alloc, _ZTSSt9bad_alloc
        PUBLIC  _ZNSt9bad_allocD1Ev, _ZNSt9bad_allocD2Ev, _ZNSt9bad_allocD0Ev, _ZNKSt9bad_alloc4whatEv
        PUBLIC  _ZTVSt8bad_cast, _ZTISt8bad_cast, _ZTSSt8bad_cast
        PUBLIC  _ZNSt8bad_castD1Ev, _ZNSt8bad_castD2Ev, _ZNSt8bad_castD0Ev, _ZNKSt8bad_cast4whatEv
        PUBLIC  _ZTVSt10bad_typeid, _ZTISt10bad_typeid, _ZTSSt10bad_typeid
        PUBLIC  _ZNSt10bad_typeidD1Ev, _ZNSt10bad_typeidD2Ev, _ZNSt10bad_typeidD0Ev, _ZNKSt10bad_typeid4whatEv
        EXTERN  _ZdlPv
        EXTERN  _ZTVN10__cxxabiv117__class_type_infoE, _ZTVN10__cxxabiv120__si_class_type_infoE
        IF      DATA24
        EXTERN  ?b1, ?w1
        ENDIF

; what()'s result: the text's address in X, or in ?e0 with 24-bit data pointers.
TEXT    MACRO   text
        IF      DATA24
        CLR     S:?b1
        LDW     X, #text
        LDW     S:?w1, X
        ELSE
        LDW     X, #text
        ENDIF
        RETURN
        ENDM

; A table entry: as wide as a function's address.
ENTRY   MACRO   value
        IF      FAR
        DC24    value
        ELSE
        DC16    value
        ENDIF
        ENDM

; A class's table: the offset to the complete object, the type information, the destructors
; and what().
TABLE   MACRO   type, complete, deleting, what
        ENTRY   0
        ENTRY   type
        ENTRY   complete
        ENTRY   deleting
        ENTRY   what
        ENDM

; The tables and the type information lie where the compiler places a constant of the data
; model, as a program that names them reads them so: in __tiny memory in the small one.
        IF      DATA == 0
        SECTION .tiny.rodata:CONST:NOROOT(0)
        ELSE
        SECTION .near.rodata:CONST:NOROOT(0)
        ENDIF
_ZTVSt9exception:
        TABLE   _ZTISt9exception, _ZNSt9exceptionD1Ev, _ZNSt9exceptionD0Ev, _ZNKSt9exception4whatEv
_ZTVSt9bad_alloc:
        TABLE   _ZTISt9bad_alloc, _ZNSt9bad_allocD1Ev, _ZNSt9bad_allocD0Ev, _ZNKSt9bad_alloc4whatEv
_ZTVSt8bad_cast:
        TABLE   _ZTISt8bad_cast, _ZNSt8bad_castD1Ev, _ZNSt8bad_castD0Ev, _ZNKSt8bad_cast4whatEv
_ZTVSt10bad_typeid:
        TABLE   _ZTISt10bad_typeid, _ZNSt10bad_typeidD1Ev, _ZNSt10bad_typeidD0Ev, _ZNKSt10bad_typeid4whatEv

; Type information: the kind's table at its address point (two entries in), the name, the
; base; data pointers of the data model.
POINTERS MACRO  kind, name, base
        IF      DATA24
        DC24    kind + 2 * (2 + FAR), name
        IF      base
        DC24    _ZTISt9exception
        ENDIF
        ELSE
        DC16    kind + 2 * (2 + FAR), name
        IF      base
        DC16    _ZTISt9exception
        ENDIF
        ENDIF
        ENDM

_ZTISt9exception:
        POINTERS _ZTVN10__cxxabiv117__class_type_infoE, _ZTSSt9exception, 0
_ZTISt9bad_alloc:
        POINTERS _ZTVN10__cxxabiv120__si_class_type_infoE, _ZTSSt9bad_alloc, 1
_ZTISt8bad_cast:
        POINTERS _ZTVN10__cxxabiv120__si_class_type_infoE, _ZTSSt8bad_cast, 1
_ZTISt10bad_typeid:
        POINTERS _ZTVN10__cxxabiv120__si_class_type_infoE, _ZTSSt10bad_typeid, 1
        SECTION .near.rodata:CONST:NOROOT(0)
_ZTSSt9exception:
        DC8     "St9exception"
_ZTSSt9bad_alloc:
        DC8     "St9bad_alloc"
_ZTSSt8bad_cast:
        DC8     "St8bad_cast"
_ZTSSt10bad_typeid:
        DC8     "St10bad_typeid"
exception_text:
        DC8     "std::exception"
bad_alloc_text:
        DC8     "std::bad_alloc"
bad_cast_text:
        DC8     "std::bad_cast"
bad_typeid_text:
        DC8     "std::bad_typeid"

        IF      FAR
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
_ZNSt9exceptionD1Ev:
_ZNSt9exceptionD2Ev:
_ZNSt9bad_allocD1Ev:
_ZNSt9bad_allocD2Ev:
_ZNSt8bad_castD1Ev:
_ZNSt8bad_castD2Ev:
_ZNSt10bad_typeidD1Ev:
_ZNSt10bad_typeidD2Ev:
        RETURN
_ZNSt9exceptionD0Ev:
_ZNSt9bad_allocD0Ev:
_ZNSt8bad_castD0Ev:
_ZNSt10bad_typeidD0Ev:
        GOTO    _ZdlPv
_ZNKSt9exception4whatEv:
        TEXT    exception_text
_ZNKSt9bad_alloc4whatEv:
        TEXT    bad_alloc_text
_ZNKSt8bad_cast4whatEv:
        TEXT    bad_cast_text
_ZNKSt10bad_typeid4whatEv:
        TEXT    bad_typeid_text
        END
