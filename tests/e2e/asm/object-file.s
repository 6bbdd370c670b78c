; A whole source written as an ELF object file: code, symbols, the relocations of externs,
; the runtime-model key; several files read as one text, -D values seen by IF; the same
; bytes a second time; no file after an error, and -o only for a whole source in ELF mode.
; RUN: rm -rf %t && mkdir %t
; RUN: asmprobe --source --elf -DFAR=1 -o %t/m.o %S/Inputs/object-prelude.s %s > %t/out
; RUN: count 0 < %t/out
; RUN: llvm-readelf -s -S %t/m.o | FileCheck %s
; RUN: llvm-objdump -s -j .zrn.rtmodel -j .far_func.text %t/m.o | FileCheck %s --check-prefix=BYTES
; RUN: asmprobe --source --elf -DFAR=1 -o %t/again.o %S/Inputs/object-prelude.s %s
; RUN: cmp %t/m.o %t/again.o
; RUN: not asmprobe --source --elf -o %t/bad.o %s 2> %t/err
; RUN: FileCheck %s --check-prefix=ERR < %t/err
; RUN: not test -e %t/bad.o
; RUN: not asmprobe --source -DFAR=1 -o %t/kobin.o %S/Inputs/object-prelude.s %s 2>&1 | FileCheck %s --check-prefix=USAGE
        MODULE  ?probe
        PUBLIC  ?probe
        EXTERN  ?b0, ?b1
        RTMODEL "__code_model", "medium_or_large"
        SECTION .far_func.text:CODE:NOROOT(0)
?probe:
        LD      A, S:?b0
        LD      A, S:?b1
        IF      FAR && WIDE
        RETF
        ELSE
        RET
        ENDIF
        END
; CHECK: .far_func.text PROGBITS {{.*}} 000005 00 AX
; CHECK: .rela.far_func.text
; RUN: llvm-readelf -r %t/m.o | FileCheck %s --check-prefix=RELOC
; RELOC: 00000001 {{.*}} ?b0 + 0
; RELOC: 00000003 {{.*}} ?b1 + 0
; CHECK: GLOBAL DEFAULT UND ?b0
; CHECK: GLOBAL DEFAULT {{[0-9]+}} ?probe
; BYTES: 5f5f636f 64655f6d 6f64656c 006d6564  __code_model.med
; BYTES: 0000 b600b600 87
; ERR: Error[As014]: Expression can not be forward
; USAGE: usage: asmprobe
