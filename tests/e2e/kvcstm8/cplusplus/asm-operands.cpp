// Extended inline assembly in C++: an operand may be a reference, a member reached through one,
// or a call's value; an output must be a modifiable lvalue (137 for a call's value). A class
// operand is the value of its one conversion function to a scalar (418 when two are as good),
// or the object itself when it has none; an output whose class has a const member is written
// with a warning (137). Class operands stopped by name before.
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

struct Level {
  operator unsigned char() const;
};
struct Pins {
  unsigned char bits;
};

void classes(Level level, Pins& pins) {
  __asm__("ld a, %0" : : "m"(level));
  __asm__("ld %0, a" : "=m"(pins) : "m"(pins));
}

#ifdef OUTPUT
void written(Port p) { __asm__("ld %0, a" : "=m"(p.read())); }
#endif
#ifdef CLASS
struct Either {
  operator unsigned char() const;
  operator int() const;
};
void either(Either e) { __asm__("ld a, %0" : : "m"(e)); }
struct Fixed {
  const unsigned char id;
  Fixed();
};
void fixed(Fixed& f) { __asm__("ld %0, a" : "=m"(f)); }
#endif

// CHECK: Errors: none

// IR-LABEL: function _Z4swapR4PortRKh(Port &, unsigned char const &)
// IR:      expr (asm void (asmarg unsigned char (asmarg unsigned char (asmarg void (asmarg void (asmend void))) (load unsigned char (load unsigned char const * var=[[IN:v[0-9]+]] {{.*}}(varaddr unsigned char * [[OUT:v[0-9]+]])))
// IR:      expr (asm void (asmarg unsigned char (asmarg unsigned char (asmend void) (fcall unsigned char {{.*}}_ZNK4Port4readEv{{.*}} (addradd unsigned char * (load Port * var=[[P:v[0-9]+]]
// IR:      expr (asm void (asmarg unsigned char (asmend void) (varaddr unsigned char * {{v[0-9]+}})))
// IR-LABEL: function _Z7classes5LevelR4Pins(Level, Pins &)
// IR:      expr (asm void (asmarg unsigned char (asmend void) (fcall unsigned char {{.*}}_ZNK5LevelcvhEv
// IR:      expr (asm void (asmarg Pins (asmarg {{.*}} (load Pins * var=[[PINS:v[0-9]+]] off=0 (varaddr Pins &* [[PINS]]))))

// OUTPUT: asm-operands.cpp",{{[0-9]+}}  Error[Pe137]: expression must be a modifiable lvalue

// CLASS: asm-operands.cpp",{{[0-9]+}}  Error[Pe418]: more than one conversion function from "Either" to a built-in type applies:
// CLASS: asm-operands.cpp",{{[0-9]+}}  Warning[Pe137]: expression must be a modifiable lvalue
// CLASS-NOT: Internal error
