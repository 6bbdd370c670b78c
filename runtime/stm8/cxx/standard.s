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

        SECTION .near.rodata:CONST:NOROOT(0)
_ZTVSt9exception:
        TABLE   _ZTISt9exception, _ZNSt9exceptionD1Ev, _ZNSt9exceptionD0Ev, _ZNKSt9exception4whatEv
_ZTVSt9bad_alloc:
        TABLE   _ZTISt9bad_alloc, _ZNSt9bad_allocD1Ev, _ZNSt9bad_allocD0Ev, _ZNKSt9bad_alloc4whatEv
_ZTVSt8bad_cast:
        TABLE   _ZTISt8bad_cast, _ZNSt8bad_castD1Ev, _ZNSt8bad_castD0Ev, _ZNKSt8bad_cast4whatEv
_ZTVSt10bad_typeid:
        TABLE   _ZTISt10bad_typeid, _ZNSt10bad_typeidD1Ev, _ZNSt10bad_typeidD0Ev, _ZNKSt10bad_typeid4whatEv

; Type information: the kind's table at its address point (two entries in), the name, the base.
        IF      FAR
_ZTISt9exception:
        DC16    _ZTVN10__cxxabiv117__class_type_infoE + 6, _ZTSSt9exception
_ZTISt9bad_alloc:
        DC16    _ZTVN10__cxxabiv120__si_class_type_infoE + 6, _ZTSSt9bad_alloc, _ZTISt9exception
_ZTISt8bad_cast:
        DC16    _ZTVN10__cxxabiv120__si_class_type_infoE + 6, _ZTSSt8bad_cast, _ZTISt9exception
_ZTISt10bad_typeid:
        DC16    _ZTVN10__cxxabiv120__si_class_type_infoE + 6, _ZTSSt10bad_typeid, _ZTISt9exception
        ELSE
_ZTISt9exception:
        DC16    _ZTVN10__cxxabiv117__class_type_infoE + 4, _ZTSSt9exception
_ZTISt9bad_alloc:
        DC16    _ZTVN10__cxxabiv120__si_class_type_infoE + 4, _ZTSSt9bad_alloc, _ZTISt9exception
_ZTISt8bad_cast:
        DC16    _ZTVN10__cxxabiv120__si_class_type_infoE + 4, _ZTSSt8bad_cast, _ZTISt9exception
_ZTISt10bad_typeid:
        DC16    _ZTVN10__cxxabiv120__si_class_type_infoE + 4, _ZTSSt10bad_typeid, _ZTISt9exception
        ENDIF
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
        LDW     X, #exception_text
        RETURN
_ZNKSt9bad_alloc4whatEv:
        LDW     X, #bad_alloc_text
        RETURN
_ZNKSt8bad_cast4whatEv:
        LDW     X, #bad_cast_text
        RETURN
_ZNKSt10bad_typeid4whatEv:
        LDW     X, #bad_typeid_text
        RETURN
        END
