// After a module without errors the console says what it occupies, one row per memory kind;
// a module with an error says nothing of the kind.
// RUN: kvcstm8 --code_model=small %s -o %t.o | FileCheck %s
// RUN: not kvcstm8 --code_model=small -DBROKEN %s -o %t.bad.o > %t.bad
// RUN: FileCheck --check-prefix=BROKEN --input-file=%t.bad %s

// CHECK:      {{^ $}}
// CHECK-NEXT: {{^ +[0-9]+ bytes of CODE memory$}}
// CHECK-NEXT: {{^ +3 bytes of DATA memory$}}
// CHECK-EMPTY:
// CHECK-NEXT: Errors: none
// BROKEN-NOT: memory
// BROKEN:     Errors: 1

unsigned char counter;
unsigned int total;

unsigned int add(unsigned int v) {
  ++counter;
  return total += v;
}

#ifdef BROKEN
int broken = undeclared;
#endif
