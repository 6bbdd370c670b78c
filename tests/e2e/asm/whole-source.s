; A whole source: module and linkage directives, segment parts laid out on their own (data
; and code relocatable from 0, an absolute part at its address, ORG in it), alignment,
; conditional and repeated lines, and END, after which nothing is read.
; RUN: not asmprobe --source %s > %t.out 2> %t.err
; RUN: FileCheck %s < %t.out
; RUN: FileCheck %s --check-prefix=ERR < %t.err
        MODULE probe
        EXTERN ext:CODE
        PUBLIC entry
        RSEG DATA:DATA
table:  DC8 1, 2, 3
; CHECK: 000000  01 02 03  | table:  DC8 1, 2, 3
        EVEN 0xFF
; CHECK-NEXT: 000003  FF  |         EVEN 0xFF
        DC16 table
; CHECK-NEXT: 000004  .. ..  |         DC16 table
        RSEG CODE:CODE:NOROOT(1)
entry:  NOP
; CHECK: 000000  9D  | entry:  NOP
        ALIGN 2
; CHECK-NEXT: 000001  00 00 00  |         ALIGN 2
        CALL ext
; CHECK-NEXT: 000004  CD .. ..  |         CALL ext
count   SET 3
        REPT count
        INC A
        ENDR
; CHECK: 000007  4C  |         INC A
; CHECK-NEXT: 000008  4C  |         INC A
; CHECK-NEXT: 000009  4C  |         INC A
        IF count > 2
        DC8 "big"
        ELSE
        DC8 "small"
        ENDIF
; CHECK: 00000A  62 69 67 00  |         DC8 "big"
; CHECK-NOT: small
        ASEGN VECTORS:CONST, 0x8000
        DC16 entry
; CHECK: 008000  .. ..  |         DC16 entry
        ORG 0x8010
        DC8 0x42
; CHECK: 008010  42  |         DC8 0x42
        STACK OLD:DATA
        ALIGN 9
        END entry
        NOP
; CHECK-NOT: NOP
; CHECK: size 23
; ERR: Error[As057]: Obsolete directive
; ERR: Error[As025]: Limit exceeded: Allowed range is 0 - 8, value is 9
