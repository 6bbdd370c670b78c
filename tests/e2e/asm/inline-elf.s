; Inline assembly in ELF mode: the relocations the instructions ask for, and LIMIT refused.
; RUN: not asmprobe --elf --extern=ext --extern=table %s > %t.out 2> %t.err
; RUN: FileCheck %s < %t.out
; RUN: FileCheck %s --check-prefix=ERR < %t.err
 CALL ext
; CHECK: 008000  CD 00 00  |  CALL ext
; CHECK-NEXT: reloc 13 at 1 ext addend 0
 JRA ext
; CHECK-NEXT: 008003  20 00  |  JRA ext
; CHECK-NEXT: reloc 5 at 1 ext addend -1
here: JRA here
; CHECK-NEXT: 008005  | here: JRA here
; CHECK-NEXT: 008005  20 FE  | here: JRA here
 LDW X,#table+4
; CHECK-NEXT: 008007  AE 00 00  |  LDW X,#table+4
; CHECK-NEXT: reloc {{[0-9]+}} at 1 table addend 4
 LIMIT 5, 0, 3, "five"
; ERR: Error[As078]: Directive LIMIT not supported in ELF mode.
