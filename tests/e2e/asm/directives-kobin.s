; The KOBIN side of the directive corpus: what an ELF object cannot carry. Three modules (one
; a library module), each with its segment parts laid out from 0; functions with their
; argument and local frames and the call-graph lines of their calls, for a public, a local
; and an external callee; a weak extern, a runtime-model attribute, a common part, an
; absolute part at its address and ORG in it. Assembled without a message.
; RUN: asmprobe --source %s > %t.out
; RUN: FileCheck %s --match-full-lines < %t.out
        MODULE  first
        PUBLIC  main
        EXTERN  ext
        EXTWEAK maybe
        RTMODEL "__rt_version", "1"
        RSEG    CODE:CODE:NOROOT(2)
        FUNCTION main,0203H
        FUNCTION helper,0203H
        FUNCTION ext,0202H
        ARGFRAME CSTACK, 0, STACK
        LOCFRAME CSTACK, 4, STACK
        FUNCALL main, helper
        LOCFRAME CSTACK, 4, STACK
        ARGFRAME CSTACK, 0, STACK
        FUNCALL main, ext
        LOCFRAME CSTACK, 4, STACK
        ARGFRAME CSTACK, 0, STACK
main:   CALL    helper
; CHECK: 000000  CD .. ..  | main:   CALL    helper
        CALL    ext
; CHECK-NEXT: 000003  CD .. ..  |         CALL    ext
        RET
helper: RET
; CHECK: 000007  81  | helper: RET
        COMMON  SHARED:DATA:ROOT(1)
        DS8     2
; CHECK: 000000  |         COMMON  SHARED:DATA:ROOT(1)
; CHECK-NEXT: 000000  |         DS8     2
        ASEGN   IO:DATA, 0x5000
port:   DS8     1
; CHECK: 005000  | port:   DS8     1
        ORG     0x5010
        DS8     1
; CHECK: 005010  |         DS8     1
        ENDMOD
        MODULE  second
        PUBLIC  two
        RSEG    CODE:CODE:NOROOT(0)
two:    RET
; CHECK: 000000  81  | two:    RET
        ENDMOD
        LIBRARY third
        RSEG    CODE:CODE
        NOP
; CHECK: 000000  9D  |         NOP
        END
; CHECK: size 14
