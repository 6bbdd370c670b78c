; A whole ELF module that uses the whole-source directives together: module and linkage,
; assignments, sections with alignment, functions, a macro with arguments and a local label, a
; macro left by EXITM, the three repeat blocks with their counters, list controls and nested
; conditionals. The instructions of the code sections are also in directives-sdas.asm.
        NAME    corpus
        PUBLIC  entry, table
        PUBWEAK helper
        EXTERN  ext
        REQUIRE ext
limit   EQU     3
count   SET     1
count   SET     count + 1
width   DEFINE  2
        SECTION .near_func.text:CODE:NOROOT(0)
        FUNCTION entry,0203H
load    MACRO   value, reg
        LOCAL   skip
        LDW     reg,#value
        JRA     skip
        NOP
skip:   INCW    reg
        ENDM
pick    MACRO   value
        IF      value == 0
        CLR     A
        EXITM
        ENDIF
        LD      A,#value
        ENDM
entry:  load    5, X
        load    limit, Y
        pick    0
        pick    count
        CALL    helper
        CALL    ext
        RET
        SECTION .helper.text:CODE:NOROOT(0)
        FUNCTION helper,0203H
helper: REPT    width
        NOP
        ENDR
        REPTI   reg, X, Y
        PUSHW   reg
        ENDR
        REPTC   ch, "ab"
        LD      A,#'ch'
        ENDR
        LSTOUT-
        NOP
        LSTOUT+
        LSTEXP-
        load    1, X
        LSTEXP+
        IF      limit > 2
        IF      count == 1
        LD      A,#1
        ELSEIF  count == 2
        LD      A,#2
        ELSE
        LD      A,#3
        ENDIF
        ENDIF
        RET
        SECTION .near.bss:DATA:NOROOT(1)
buf:    DS8     limit
        SECTION .near.data:DATA:ROOT(2)
        EVEN
table:  DC16    buf, entry
        ALIGN   2
        DC8     "ok"
        LSTMAC+
shown   MACRO
        NOP
        ENDM
        LSTMAC-
        END
