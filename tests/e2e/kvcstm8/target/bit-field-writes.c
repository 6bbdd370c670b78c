// A bit of a byte at a static address written from a value is one SRL A; BCCM; a byte of
// EEPROM is written by the runtime's routine, however few of its bits change.
// RUN: kvcstm8 -e --code_model=small %s -o %t.o -lA %t.lst
// RUN: FileCheck --input-file=%t.lst %s

unsigned char flags;
__no_init __eeprom unsigned char saved;

void copy_to_flags(unsigned char v) { flags = (flags & ~8) | ((v & 1) << 3); }
// CHECK-LABEL: copy_to_flags:
// CHECK-NEXT:  SRL A
// CHECK-NEXT:  BCCM L:flags, #0x3
// CHECK-NEXT:  RET

void copy_to_saved(unsigned char v) { saved = (saved & ~8) | ((v & 1) << 3); }
// CHECK-LABEL: copy_to_saved:
// CHECK-NOT:   BCCM
// CHECK:       CALL L:__eeprom_write_8
