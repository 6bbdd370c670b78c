// An "operator=" of the user's that takes another type is called for a value of that type or
// one that converts to it (an int to the unsigned char of a register), though the class's own
// objects are still copied by its implicit, trivial copy assignment. A class with none of its
// own takes nothing but its objects (349).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Reg {
  volatile unsigned char v;
  Reg& operator=(unsigned char x) { v = x; return *this; }
  operator unsigned char() const { return v; }
};
struct Counter { long n; Counter& operator=(long x) { n = x; return *this; } };

void registers(Reg* r, unsigned char mask, Reg& other) { *r = *r | mask; *r = 7; other = *r; }
// LOWERED:      function _Z9registersP3ReghRS_(
// LOWERED:      expr (fcall Reg * {{.*}}Reg::_ZN3RegaSEh(Reg *const, unsigned char)) (arg Reg * (arg unsigned char (argend void) (conv unsigned char flag=1 (or int
// LOWERED:      expr (fcall Reg * {{.*}}Reg::_ZN3RegaSEh(Reg *const, unsigned char)) (arg Reg * (arg unsigned char (argend void) (const unsigned char 7))
// LOWERED:      expr (store unsigned char volatile (load Reg * var=v3
void counters(Counter& c, int i, char k) { c = i; c = k; }
// LOWERED:      function _Z8countersR7Counteric(
// LOWERED:      expr (fcall Counter * {{.*}}Counter::_ZN7CounteraSEl(Counter *const, long)) (arg Counter * (arg long (argend void) (conv long flag=1 (load int
// LOWERED:      expr (fcall Counter * {{.*}}Counter::_ZN7CounteraSEl(Counter *const, long)) (arg Counter * (arg long (argend void) (conv long flag=1 (load char
// LOWERED:      Errors: none

#ifdef ERRORS
struct Plain { int x; };
void plain(Plain& p) { p = 1; }
// ERRORS: assignment-operator-functions.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "=" matches these operands
#endif
