; A whole source in ELF mode refers to an extern the command line named: its module is never
; written, so the extern has no output number and the relocation names a symbol by number.
; Outside every section the same line is an error: an ELF object has no place for it.
; RUN: asmprobe --source --elf --extern=ext %s | FileCheck %s
; RUN: grep -v SECTION %s > %t.s
; RUN: not asmprobe --source --elf --extern=ext %t.s 2>&1 | FileCheck %s --check-prefix=OUTSIDE
        SECTION .text:CODE
        JRA ext
; CHECK: 000000  20 00  |         JRA ext
; CHECK-NEXT: reloc 5 at 1 symbol 0 addend -1
; CHECK-NEXT: size 2
; OUTSIDE: ",6  Error[As085]: Not allowed outside section
