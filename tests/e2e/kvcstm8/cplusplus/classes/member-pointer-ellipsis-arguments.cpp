// A pointer to data member passed to an ellipsis goes as the promoted integer its offset is,
// an int, in every kind of call: the same offset passed for a declared parameter stays the
// short the pointer is, and a pointer to member function goes as its structure.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" %s

struct C { int m; int n; int f(int); };
void log(int C::* first, ...);
struct Sink { void put(int, ...); };

void send(Sink* s, int C::* p, int (C::*pf)(int)) {
  log(&C::n, &C::n, (int C::*)0, p, pf);
  s->put(1, &C::m);
  (s->*(&Sink::put))(2, &C::n);
}

// The arguments are printed last to first: pf, p, the null -1, n's offset, then the parameter.
// p's conversion to int shows no node: the IR has none between two integers of two bytes.
// CHECK:      function _Z4sendP4SinkM1CiMS1_FiiE(Sink *, short, __mptr)
// CHECK:      expr (fcall void {{.*}}_Z3logM1Ciz(short, ...)) (arg short (arg int (arg int (arg short (arg __mptr (argend void) (load __mptr var=v3 {{.*}})) (load short var=v2 {{.*}})) (const int -1)) (const int 2)) (const short 2)))
// CHECK:      expr (fcall void {{.*}}_ZN4Sink3putEiz(Sink *const, int, ...)) (arg Sink * (arg int (arg int (argend void) (const int 0)) (const int 1))
// CHECK:      (fcall void {{.*}} (arg Sink * (arg int (arg int (argend void) (const int 2)) (const int 2))
// CHECK:      Errors: none
