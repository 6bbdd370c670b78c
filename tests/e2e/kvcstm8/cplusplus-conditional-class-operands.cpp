// Two lvalue alternatives of one class that differ in qualifiers meet in the more qualified
// type: the conditional is an lvalue of it, whose member functions can be called and whose
// address can be taken.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s

struct Amps { int v; Amps(int x) : v(x) {} int value() const { return v; } };
int pick(bool c, Amps& a, const Amps& ca) { return (c ? a : ca).value(); }
const Amps* where(bool c, Amps& a, const Amps& ca) { return &(c ? ca : a); }
// CHECK: Errors: none
// LOWERED: function _Z4pickbR4AmpsRKS_(bool, Amps &, Amps const &)
// LOWERED: Errors: none
