// The target judges the operands of extended inline assembly: STM8 takes every constraint the
// front end lets through, outputs, inputs and clobbers alike. An output that is const, or a
// structure with a const member (also one member deeper), is written with a warning.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility -DCONST %s > %t.const 2>&1
// RUN: FileCheck --check-prefix=CONST --input-file=%t.const --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

unsigned char port;

unsigned char swap(unsigned char in) {
  unsigned char out;
  __asm__ volatile("ld a, %1\n\tswap a\n\tld %0, a" : "=m"(out) : "m"(in) : "a", "memory");
  __asm__("ld %0, a" : "=m"(port));
  return out;
}

#ifdef CONST
struct id { const unsigned char number; unsigned char flags; };
struct node { struct id id; };
extern const unsigned char fixed;
extern struct id ids[2];
extern struct node head;
void written(void) {
  __asm__("ld %0, a" : "=m"(fixed));
  __asm__("ld %0, a" : "=m"(ids[1]));
  __asm__("ld %0, a" : "=m"(head));
  __asm__("ld %0, a" : "=m"(head.id.flags));
}
#endif

// CHECK: Errors: none
// CONST: asm-operands.c",[[@LINE-8]]  Warning[Pe137]: expression must be a modifiable lvalue
// CONST: asm-operands.c",[[@LINE-8]]  Warning[Pe137]: expression must be a modifiable lvalue
// CONST: asm-operands.c",[[@LINE-8]]  Warning[Pe137]: expression must be a modifiable lvalue
// CONST: Errors: none
