; __cxa_bad_cast: a dynamic_cast to a reference that failed; __cxa_bad_typeid: typeid of an
; object through a null pointer. They throw std::bad_cast and std::bad_typeid to the function
; of the cast or the typeid when the program has the unwinder, else abort.
        MEMBER  __cxa_bad_cast
        CODESECTION
        PUBLIC  __cxa_bad_cast, __cxa_bad_typeid
__cxa_bad_cast:
        THROWN  __kvrt_throw_bad_cast
__cxa_bad_typeid:
        THROWN  __kvrt_throw_bad_typeid
        END
