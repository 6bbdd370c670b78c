// With GNU compatibility a class that is no POD for the layout lends its tail padding to a
// derived class's members: D's d sits in B's padding byte (sizeof(D) == 4, as for avr-g++), and
// B embeds in D as a stand-in that ends with its data, so that writing B's members through
// the base never meets d; an assignment of B through the base copies B's data size only. The
// program runs on the simulator core: two global Ds constructed before main, whose members are
// read back after main writes some and assigns one's B to the other's (3557, 0x0DE5; host g++
// returns 229, 3557 mod 256). (An aligned member keeps D off the stack, whose alignment is 1.)
// RUN: rm -rf %t && mkdir -p %t
// RUN: kvcstm8 --c++ --no_exceptions --enable_gnu_compatibility --code_model=small --no_wrap_diagnostics %s -o %t/tail.o > %t/out.txt 2>&1
// RUN: FileCheck --check-prefix=OUT --input-file=%t/out.txt --implicit-check-not="Internal error" %s
// RUN: stm8link -o %t/tail.elf --hex %t/tail.hex %kv_runtime/startup_small.o %t/tail.o %kv_runtime/kvrt_small.a
// RUN: stm8trace --end %t/tail.hex | FileCheck %s
// OUT: Errors: none
// CHECK: X=0DE5

struct B {
  B() : i(1), c(2) {}
  int i __attribute__((aligned(2)));
  char c;
};
struct D : B {
  D() : d(3) {}
  char d;
};
typedef char d_fills_the_tail_padding[sizeof(D) == 4 ? 1 : -1];

D object, other;

int main() {
  other.d = 7;
  other.c = 5;
  static_cast<B&>(object) = static_cast<B&>(other);
  return object.d * 1000 + object.c * 100 + other.c * 10 + other.d;
}
