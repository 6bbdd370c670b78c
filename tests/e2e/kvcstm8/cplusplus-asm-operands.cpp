// Extended inline assembly in C++: an operand may be a reference, a member reached through one,
// or a call's value; an output must be a modifiable lvalue (137 for a call's value). A class
// value as an operand would go through its conversion functions, and stops by name.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: goirc --no_wrap_diagnostics --enable_gnu_compatibility --c++ %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --check-prefix=IR --input-file=%t.ir %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility --c++ -DOUTPUT %s > %t.output 2>&1
// RUN: FileCheck --check-prefix=OUTPUT --input-file=%t.output %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility --c++ -DCLASS %s > %t.class 2>&1
// RUN: FileCheck --check-prefix=CLASS --input-file=%t.class %s

struct Port {
  unsigned char level;
  unsigned char read() const;
};
unsigned char wide;

unsigned char swap(Port& p, const unsigned char& in) {
  unsigned char out;
  __asm__ volatile("ld a, %1\n\tswap a\n\tld %0, a" : "=m"(out) : "m"(in) : "a", "memory");
  __asm__("ld %0, a" : "=m"(p.level) : "m"(p.read()));
  __asm__("ld %0, a" : "=m"(wide));
  return out;
}

#ifdef OUTPUT
void written(Port p) { __asm__("ld %0, a" : "=m"(p.read())); }
#endif
#ifdef CLASS
void whole(Port p) { __asm__("ld a, %0" : : "m"(p)); }
#endif

// CHECK: Errors: none

// IR-LABEL: function _Z4swapR4PortRKh(Port &, unsigned char const &)
// IR:      expr (asm void (asmarg unsigned char (asmarg unsigned char (asmarg void (asmarg void (asmend void))) (load unsigned char (load unsigned char const * var=[[IN:v[0-9]+]] {{.*}}(varaddr unsigned char * [[OUT:v[0-9]+]] flag=0)))
// IR:      expr (asm void (asmarg unsigned char (asmarg unsigned char (asmend void) (fcall unsigned char {{.*}}_ZNK4Port4readEv{{.*}} (addradd unsigned char * (load Port * var=[[P:v[0-9]+]]
// IR:      expr (asm void (asmarg unsigned char (asmend void) (varaddr unsigned char * {{v[0-9]+}})))

// OUTPUT: cplusplus-asm-operands.cpp",{{[0-9]+}}  Error[Pe137]: expression must be a modifiable lvalue

// CLASS: Internal error: [Front end]: scan_asm_operand_expression: class operands: not built yet
