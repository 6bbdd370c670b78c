// A member modified twice inside a member function is reached through the implicit "this":
// the finding names "this", as a warning like the other plain findings.
// RUN: goirc --no_wrap_diagnostics --c++ --goir-passes=canonicalize %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Warning[ --implicit-check-not=Error[ %s

struct Counter {
  int n;
  void bump();
};

void Counter::bump() { n = n++; }
// CHECK: ",[[@LINE-1]]  Warning[Pa085]: undefined behavior: "this" (or a value reached by some form of indirection through it) is modified more than once without an intervening sequence point in this statement
