// A parameter without a default after one with a default: 306. Outside a class the call that
// leaves both out has too few arguments (the parameters after the first left out were taken as
// defaulted and the call ended in an assertion). A member function's defaults are read at the
// end of its class: 306 comes once for the list, at the first default read, and the parameters
// it names take the error expression as their default, so calls of the member draw nothing more.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec.out 2>&1
// RUN: FileCheck --input-file=%t.ec.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

// CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+2]]  Error[Pe306]: default argument not at end of parameter list
// CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe029]: expected an expression
struct C { C(int = , int); };
void f() { C(); }

// CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+2]]  Error[Pe029]: expected an expression
// CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe306]: default argument not at end of parameter list
void g(int = , int);
// CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe165]: too few arguments in function call
void h() { g(); }

struct Port {
  // A nested class is complete first: its defaults are read first.
  struct Pin {
    // CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe306]: default argument not at end of parameter list
    void mode(int = 0, long);
  };
  // CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe306]: default argument not at end of parameter list
  Port(int = 1, int);
  // CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe306]: default argument not at end of parameter list
  void set(int, int = 2, int, int = 3, int);
  // CHECK: "{{.*}}defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe306]: default argument not at end of parameter list
  int sum(int a = 1, int b) { return a + b; }
  void fine(int, int = 4, int = 5);
};
int use(Port& p, Port::Pin& q) {
  Port made;
  p.set(1);
  p.fine(1);
  q.mode();
  return p.sum();
}
// CHECK: Errors: 9
