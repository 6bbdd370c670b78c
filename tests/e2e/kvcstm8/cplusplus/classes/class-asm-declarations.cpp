// Assembler text among the members of a class is kept for the unit as the text outside
// functions is; a faulty one is reported and the rest of the class is read.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not=Internal %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DBROKEN %s > %t.broken 2>&1
// RUN: FileCheck --check-prefix=BROKEN --input-file=%t.broken %s

struct Port {
  asm("nop");
  int value;
#ifdef BROKEN
  asm(value);
#endif
  int read() const { return value; }
};

namespace hw {
struct Timer {
  asm("rim");
};
}  // namespace hw

int sample(const Port& port) { return port.read(); }

// CHECK: Errors: none
// BROKEN: class-asm-declarations.cpp",12  Error[Pe194]: expected an asm string
// BROKEN: Errors: 1
