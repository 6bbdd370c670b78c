// An object whose type is the error type (its declaration was reported) selects members without
// a message of its own: the caught object of a handler with exceptions off, a variable of an
// undeclared type. Each construct draws its one error, not a second "expression must have
// class type".
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --no_exceptions %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Fault { int code() const { return 3; } int line; };

int handled(int x) {
  try { x = 2; } catch (const Fault &fault) { x = fault.code() + fault.line; }
  // CHECK: error-type-objects.cpp",[[@LINE-1]]  Error[Pe540]: support for exception handling is disabled
  return x;
}

int undeclared() {
  Unknown v;
  // CHECK: error-type-objects.cpp",[[@LINE-1]]  Error[Pe020]: identifier "Unknown" is undefined
  v.field = 1;
  return v.size();
}
// CHECK: Errors: 2
