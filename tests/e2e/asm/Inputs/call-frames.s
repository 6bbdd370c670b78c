; Two functions with call frame directives over the STM8 registers: f saves X and A on the
; stack, g saves Y and calls f. The CFA is SP + 3 on entry (the return address, PC, lies at
; CFA - 3).
        NAME frames

        CFI NAMES regs
        CFI RESOURCE A:8, XL:8, XH:8, YL:8, YH:8, SP:16, CC:8, PC:24
        CFI STACKFRAME CFA SP DATA
        CFI ENDNAMES regs

        CFI COMMON cmn USING regs
        CFI CODEALIGN 1
        CFI DATAALIGN 1
        CFI RETURNADDRESS PC CODE
        CFI CFA SP+3
        CFI PC FRAME(CFA, -3)
        CFI A SAMEVALUE
        CFI XL SAMEVALUE
        CFI XH SAMEVALUE
        CFI YL SAMEVALUE
        CFI YH SAMEVALUE
        CFI CC UNDEFINED
        CFI SP SAMEVALUE
        CFI ENDCOMMON cmn

        PUBLIC f, g
        SECTION `.near_func.text`:CODE:NOROOT(0)
f:
        CFI BLOCK fblock USING cmn
        CFI FUNCTION f
        PUSHW X
        CFI CFA SP+5
        CFI XL FRAME(CFA, -4)
        CFI XH FRAME(CFA, -5)
        PUSH A
        CFI CFA SP+6
        CFI A FRAME(CFA, -6)
        LD A, #1
        POP A
        CFI CFA SP+5
        CFI A SAMEVALUE
        POPW X
        CFI CFA SP+3
        CFI XL SAMEVALUE
        CFI XH SAMEVALUE
        RET
        CFI ENDBLOCK fblock

g:
        CFI BLOCK gblock USING cmn
        CFI FUNCTION g
        PUSHW Y
        CFI CFA SP+5
        CFI YL FRAME(CFA, -4)
        CFI YH FRAME(CFA, -5)
        CFI FUNCALL f
        CALL f
        POPW Y
        CFI CFA SP+3
        CFI YL SAMEVALUE
        CFI YH SAMEVALUE
        RET
        CFI ENDBLOCK gblock
        END
