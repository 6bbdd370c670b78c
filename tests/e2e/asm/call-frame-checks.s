; The checks of call frame directives in a whole source, each case with blocks of its own
; names; the messages of rows that need code offsets come when the source is laid out, after
; the others.
; RUN: not asmprobe --source %s > %t.out 2> %t.err
; RUN: sed -n 's/^.*",\([0-9]*\)  Error\[\(As[0-9]*\)\]: /\1 \2 /p' %t.err | FileCheck %s

        CFI NAMES n
        CFI RESOURCE A:8, X:16, SP:16, PC:16, PCH:8, PCL:8
        CFI RESOURCEPARTS PC PCH, PCL
        CFI STACKFRAME CFA SP DATA
        CFI ENDNAMES m
; CHECK: [[@LINE-1]] As071 CFI Error: Wrong name used to close this name block
        CFI ENDNAMES n
        CFI ENDNAMES n
; CHECK: [[@LINE-1]] As071 CFI Error: No open names block

        CFI NAMES e EXTENDS n
        CFI STACKFRAME F2 SP DATA
; CHECK: [[@LINE-1]] As071 CFI Error: StackFrame is not allowed in an extended names block (names block e)
        CFI RESOURCE B:8
; CHECK: [[@LINE-1]] As071 CFI Error: Resource is not allowed in an extended names block (names block e)
        CFI VIRTUALRESOURCE V:8
; CHECK: [[@LINE-1]] As071 CFI Error: VirtualResource is not allowed in an extended names block (names block e)
        CFI BASEADDRESS BASE DATA
        CFI FRAMECELL CELL BASE(2) : 8
        CFI ENDNAMES e
        CFI NAMES plain
        CFI FRAMECELL CELL2 CFA(2) : 8
; CHECK: [[@LINE-1]] As071 CFI Error: FrameCell is allowed only in an extended names block (names block plain)
        CFI ENDNAMES plain

; One common block per data alignment.
        CFI COMMON up USING n
        CFI CODEALIGN 1
        CFI DATAALIGN 1
        CFI RETURNADDRESS PC CODE
        CFI CFA SP-2
; CHECK: [[@LINE-1]] As071 CFI Error: Offset not correctly data-aligned (wrong sign)
        CFI CFA SP+2
        CFI PC FRAME(CFA, 2)
; CHECK: [[@LINE-1]] As071 CFI Error: Offset not correctly data-aligned (wrong sign)
        CFI PC FRAME(CFA, -2)
        CFI A SAMEVALUE
        CFI X SAMEVALUE
        CFI SP SAMEVALUE
        CFI DATAALIGN -1
; CHECK: [[@LINE-1]] As071 CFI Error: Data alignment already set or has been used
        CFI ENDCOMMON up

        CFI COMMON down USING n
        CFI DATAALIGN -1
        CFI RETURNADDRESS PC CODE
        CFI CFA SP+2
; CHECK: [[@LINE-1]] As071 CFI Error: Offset not correctly data-aligned (wrong sign)
        CFI CFA SP-2
        CFI PC FRAME(CFA, -2)
; CHECK: [[@LINE-1]] As071 CFI Error: Offset not correctly data-aligned (wrong sign)
        CFI PC FRAME(CFA, 2)
        CFI A SAMEVALUE
        CFI X SAMEVALUE
        CFI SP SAMEVALUE
        CFI ENDCOMMON down

        CFI COMMON two USING n
        CFI DATAALIGN 2
        CFI PC FRAME(CFA, -3)
; CHECK: [[@LINE-1]] As071 CFI Error: Offset not correctly data-aligned

; A stack frame over a resource that already has its rule.
        CFI NAMES n2
        CFI RESOURCE SP:16, PC:16
        CFI STACKFRAME CFA_SP SP DATA
        CFI STACKFRAME CFA2 PC DATA
        CFI ENDNAMES n2
        CFI COMMON c2 USING n2
        CFI RETURNADDRESS PC CODE
        CFI SP SAMEVALUE
        CFI CFA_SP SP+2
; CHECK: [[@LINE-1]] As071 CFI Error: Initial setup for CFA CFA_SP failed, associated resource already assigned a value (or one of its parts)
        CFI CFA2 ADD(PC, CFA_SP)
; CHECK: [[@LINE-1]] As071 CFI Error: Refering to CFA CFA_SP in an expression for CFA CFA2
        CFI CFA2 ADD(PC, NOSUCH)
; CHECK: [[@LINE-1]] As071 CFI Error: Unknown operator NOSUCH
        CFI CODEALIGN 2
        CFI CODEALIGN 4
; CHECK: [[@LINE-1]] As071 CFI Error: Code alignment already set or has been used
        CFI ENDCOMMON c2
; CHECK: [[@LINE-1]] As071 CFI Error: No initial setup for CFA CFA2
; CHECK: [[@LINE-2]] As071 CFI Error: No initial setup for CFA CFA_SP
; CHECK: [[@LINE-3]] As071 CFI Error: No initial setup for resource PC

; Extensions take their factors and return address from their base.
        CFI COMMON ext EXTENDS up USING e
        CFI CODEALIGN 2
; CHECK: [[@LINE-1]] As071 CFI Error: CodeAlign is not allowed in the extending common block ext
        CFI DATAALIGN 2
; CHECK: [[@LINE-1]] As071 CFI Error: DataAlign is not allowed in the extending common block ext
        CFI RETURNADDRESS PC CODE
; CHECK: [[@LINE-1]] As071 CFI Error: ReturnAddress is not allowed in the extending common block ext
        CFI BASE NOTUSED
        CFI CELL UNDEFINED
        CFI ENDCOMMON ext

; Blocks over blocks they cannot use.
        CFI NAMES bad
        CFI STACKFRAME CFA SP DATA
        CFI ENDNAMES bad
; CHECK: [[@LINE-1]] As071 CFI Error: StackFrame(s) not declared as a resource: SP
        CFI COMMON overbad USING bad
; CHECK: [[@LINE-1]] As071 CFI Error: The names block bad can't be used: StackFrame(s) not declared as a resource: SP
        CFI COMMON unfinished USING n
        SECTION CODE:CODE
        CFI BLOCK b0 USING unfinished
; CHECK: [[@LINE-1]] As071 CFI Error: The common block unfinished can't be used: Return address resource not set

; Data blocks: the function first, threads when two are open.
        CFI BLOCK b1 USING up
        CFI ENDBLOCK b1
; CHECK: [[@LINE-1]] As071 CFI Error: Function must be set prior to any data directives
        CFI ENDBLOCK b1
        CFI BLOCK b2 USING up
        CFI (b2) NOFUNCTION
; CHECK: [[@LINE-1]] As071 CFI Error: You may NOT use a thread id when there is only one open data block.
        CFI NOFUNCTION
        CFI BLOCK b3 USING up
        CFI FUNCTION f3
; CHECK: [[@LINE-1]] As071 CFI Error: You HAVE to use a thread id when there is more than one open data block.
        CFI (b3) FUNCTION f3
        CFI A FRAME(CFA, 1, 0)
; CHECK: [[@LINE-1]] As071 CFI Error: You HAVE to use a thread id when there is more than one open data block.
; CHECK: [[@LINE-2]] As071 CFI Error: No block currently open
        CFI (b4) CFA SP+4
; CHECK: [[@LINE-1]] As071 CFI Error: No data block with the name 'b4' open.
        CFI (b3) CFA SP+4
        NOP
        CFI ENDBLOCK b3
        CFI ENDBLOCK b2

; Checks at code offsets, reported as the source is laid out.
        CFI COMMON even USING n
        CFI CODEALIGN 2
        CFI RETURNADDRESS PC CODE
        CFI CFA SP+2
        CFI PC FRAME(CFA, -2)
        CFI A SAMEVALUE
        CFI X SAMEVALUE
        CFI SP SAMEVALUE
        CFI ENDCOMMON even
        SECTION OFFSETS:CODE
        CFI BLOCK b5 USING even
        CFI FUNCTION f5
        NOP
        CFI CFA SP+4
        NOP
        CFI ENDBLOCK b5
        CFI BLOCK b6 USING up
        CFI FUNCTION f6
        CFI PC CONCAT
        NOP
        CFI ENDBLOCK b6
        END
; CHECK: {{^}}153 As071 CFI Error: Code offset used for CFI not code-aligned (data block b5, code offset into it is 1)
; CHECK: {{^}}160 As071 CFI Error: All resourceparts have the rule undefined when the resource PC has the rule concat (data block b6, code offset into it is 2)
; CHECK-NOT: {{.}}
