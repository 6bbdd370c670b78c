; A whole source in ELF mode refers to an extern the command line named: its module is never
; written, so the extern has no output number and the relocation names a symbol by number.
; RUN: asmprobe --source --elf --extern=ext %s | FileCheck %s
        JRA ext
; CHECK: 008000  20 00  |         JRA ext
; CHECK-NEXT: reloc 5 at 1 symbol 0 addend -1
; CHECK-NEXT: size 2
