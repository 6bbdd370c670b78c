; User lines as the compiler assembles them, each on its own through the assembler interface:
; the size pass and the assembly agree, each line carries its listing (and in ELF mode its
; relocations), and a faulty line is reported once: a syntax error or a name nobody defines in
; the compiler's own terms, other faults by the assembler.
; RUN: not asmprobe --user --extern=ext -DSEVEN=7 %s > %t.out 2> %t.err
; RUN: FileCheck %s < %t.out
; RUN: FileCheck %s --check-prefix=ERR < %t.err
; RUN: not asmprobe --user --elf --extern=ext -DSEVEN=7 %s > %t.elf 2> %t.elferr
; RUN: FileCheck %s --check-prefix=ELF < %t.elf
; RUN: FileCheck %s --check-prefix=ERR < %t.elferr
 LD A,(0,X)
; CHECK-NOT: measured
; CHECK: 008000 F6 LD A,(0,X)
 LD A,#SEVEN
; CHECK-NEXT: 008001 A607 LD A,#SEVEN
 CALL ext
; CHECK-NEXT: 008003 CD.... CALL ext
 LDX A
 DC16 nosuch, nosuch+1
; CHECK-NEXT: 008006 ........ DC16 nosuch, nosuch+1
 ADD A,#256
; CHECK-NEXT: 00800A AB00 ADD A,#256
; CHECK-NEXT: size 12
; ERR: Error[Og006]: Syntax error in inline assembly: "LDX A"
; ERR: Error[Og005]: Unknown symbol in inline assembly: "nosuch"
; ERR: Error[As025]: Limit exceeded
; ERR-NOT: Error
; ELF: 008003 CD .... CALL ext
; ELF-NEXT: reloc 13 at 1 ext addend 0
; ELF: size 12
