// A member function called for an object uses the object (its address becomes "this"), so an
// object only set and then called for is no variable set but never used (550).
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Warning[ --implicit-check-not=Error[ %s

struct Sensor { int raw; int read() const { return raw; } };
int sample() { Sensor s; s.raw = 1; return s.read(); }
int through_pointer() { Sensor t; t.raw = 2; Sensor* p = &t; return p->read(); }
// CHECK: Errors: none
