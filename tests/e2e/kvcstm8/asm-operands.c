// The target judges the operands of extended inline assembly: STM8 takes every constraint the
// front end lets through, outputs, inputs and clobbers alike.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

unsigned char port;

unsigned char swap(unsigned char in) {
  unsigned char out;
  __asm__ volatile("ld a, %1\n\tswap a\n\tld %0, a" : "=m"(out) : "m"(in) : "a", "memory");
  __asm__("ld %0, a" : "=m"(port));
  return out;
}

// CHECK: Errors: none
