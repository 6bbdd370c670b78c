// An early-clobber output is written before the inputs are read, so it never shares a register
// with one, at any level; a plain output may take its input's register, and where the input
// dies at the statement it does (from -Ol on the parameter arrives in A and stays there).
// RUN: for level in -On -Ol -Ohz -Ohs; do \
// RUN:   kvcstm8 --no_wrap_diagnostics $level %s -o %t.o -lA %t.s > %t.out 2>&1 || cat %t.out; \
// RUN:   awk -v level=$level '$1 == "nop" && $2 == ";" { print level, $3, ($4 == $5 ? "shared" : "apart") }' %t.s; \
// RUN: done > %t.found
// RUN: FileCheck --input-file=%t.found %s
// CHECK:      -On plain apart
// CHECK-NEXT: -On early apart
// CHECK-NEXT: -Ol plain shared
// CHECK-NEXT: -Ol early apart
// CHECK-NEXT: -Ohz plain shared
// CHECK-NEXT: -Ohz early apart
// CHECK-NEXT: -Ohs plain shared
// CHECK-NEXT: -Ohs early apart
unsigned char plain(unsigned char i) {
  unsigned char o;
  asm("nop ; plain %0 %1" : "=r"(o) : "r"(i));
  return o;
}

unsigned char early(unsigned char i) {
  unsigned char o;
  asm("nop ; early %0 %1" : "=&r"(o) : "r"(i));
  return o;
}
