; Inline assembly in KOBIN mode: each item's address and code, a label's place, data, a name
; the compiler resolves, and the faults of a line, each reported once; a line a fault left
; without an item is listed without address and code. The size pass measures the same size
; and reports nothing.
; RUN: not asmprobe --extern=ext %s > %t.out 2> %t.err
; RUN: FileCheck %s < %t.out
; RUN: FileCheck %s --check-prefix=ERR < %t.err
; RUN: asmprobe --measure --extern=ext %s 2>&1 | FileCheck %s --check-prefix=SIZE
 NOP
; CHECK: 008000  9D  |  NOP
loop: JRNE loop
; CHECK-NEXT: 008001  | loop: JRNE loop
; CHECK-NEXT: 008001  26 FE  | loop: JRNE loop
 LD A,(256,X)
; CHECK-NEXT: 008003  D6 01 00  |  LD A,(256,X)
 DC8 "AB"
; CHECK-NEXT: 008006  41 42 00  |  DC8 "AB"
 DS16 3
; CHECK-NEXT: 008009  |  DS16 3
 ADD A,#256
; CHECK-NEXT: 00800F  AB 00  |  ADD A,#256
 LD A,
; CHECK-NEXT:         |  LD A,
 RSEG CODE
; CHECK-NEXT:         |  RSEG CODE
 CPW X,(3,X)
; CHECK-NEXT: 008011  E3 03  |  CPW X,(3,X)
; CHECK-NEXT: size 19
; Faults found while reading come first, those of the values when the code is written.
; ERR: Error[As001]: Invalid syntax
; ERR: Error[As075]: Directive not supported by inline assembler
; ERR: Error[Ab003]: Illegal combination of operands for this mnemonic
; ERR: Error[As025]: Limit exceeded: Allowed range is 0xffffff80 - 0xff (-128 - 255),
; ERR-NOT: Error
; SIZE: size 19
; SIZE-NOT: Error
