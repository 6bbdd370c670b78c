// A local class's members, and a default argument, cannot reach the automatic variables of the
// enclosing function: no object of the class and no call of the routine has that function's
// frame (394). Where only the variable's size is asked for, 394 is a warning and the operand
// stands. Static variables, enumerators, a constant's known value where a constant is wanted,
// the class's own members and the variables of the member function itself are reachable.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int outer() {
  int x = 1;
  static int kept = 2;
  const int known = 3;
  enum { value = 4 };
  struct Local {
    int member;
    int read() { return x; }
    // CHECK: enclosing-function-variables.cpp",[[# @LINE - 1]]  Error[Pe394]: reference to local variable of enclosing function is not allowed
    int size() { return sizeof(x); }
    // CHECK: enclosing-function-variables.cpp",[[# @LINE - 1]]  Warning[Pe394]: reference to local variable of enclosing function is not allowed
    int reachable() { int own = member; char room[known]; return own + kept + value + sizeof room; }
    int nested() { struct Deeper { int get() { return x; } }; return 0; }
    // CHECK: enclosing-function-variables.cpp",[[# @LINE - 1]]  Error[Pe394]
  };
  return x;
}

void declares() {
  int y = 0;
  extern void take(int = y);
  // CHECK: enclosing-function-variables.cpp",[[# @LINE - 1]]  Error[Pe394]
}
