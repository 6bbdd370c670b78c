; __cxa_bad_cast: a dynamic_cast to a reference that failed. It throws std::bad_cast to the
; cast's function when the program has the unwinder, else aborts.
        MODULE  __cxa_bad_cast
        IF      FAR
        RTMODEL "__code_model", "medium_or_large"
        SECTION .far_func.text:CODE:NOROOT(0)
        ELSE
        RTMODEL "__code_model", "small"
        SECTION .near_func.text:CODE:NOROOT(0)
        ENDIF
        PUBLIC  __cxa_bad_cast
__cxa_bad_cast:
        THROWN  __kvrt_throw_bad_cast
        END
