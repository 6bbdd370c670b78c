; ?epilogue_<first>[_<second>]: the end of a function that pushed `first` and then `second`
; with the push routines; it jumps here, and the registers come back from the stack (the
; second first) before the return to the function's caller. POP to memory keeps every
; register and flag but the restored ones: EPILOGUE name, bytes of the second register, most
; significant first, then those of the first.

EPILOGUE MACRO  name, b0, b1, b2, b3, b4, b5, b6, b7
        ROUTINE name
        POP     b0
        POP     b1
        IF      _args > 3
        POP     b2
        ENDIF
        IF      _args > 4
        POP     b3
        ENDIF
        IF      _args > 5
        POP     b4
        ENDIF
        IF      _args > 6
        POP     b5
        ENDIF
        IF      _args > 7
        POP     b6
        ENDIF
        IF      _args > 8
        POP     b7
        ENDIF
        RETURN
        ENDM
