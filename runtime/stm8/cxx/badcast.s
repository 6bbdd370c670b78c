; __cxa_bad_cast: a dynamic_cast to a reference that failed; __cxa_bad_typeid: typeid of an
; object through a null pointer. They throw std::bad_cast and std::bad_typeid to the function
; of the cast or the typeid when the program has the unwinder, else abort.
        MODULE  __cxa_bad_cast
        IF      FAR
        RTMODEL "__code_model", "medium_or_large"
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        RTMODEL "__code_model", "small"
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
        PUBLIC  __cxa_bad_cast, __cxa_bad_typeid
__cxa_bad_cast:
        THROWN  __kvrt_throw_bad_cast
__cxa_bad_typeid:
        THROWN  __kvrt_throw_bad_typeid
        END
