// Functional notation T(...): a class with constructors builds a temporary with the constructor
// its arguments select (289 when none fits); T() of a class without constructors is a
// value-initialized temporary, of a scalar type its zero; T(x) converts x as the cast (T)x does
// (a second argument is 171). Each value's type shows in the message of the pointer it
// initializes. The unit has errors, so it ends after the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct P {
  char x, y;
};
struct T {
  long v;
  T(int);
  T(int, long);
  T(const char *);
};
struct A {
  A(int);
  A(long);
};
typedef unsigned char byte;
enum E { e0, e1 };

void temporaries(int i, short s) {
  int *one = T(1).v;
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *two = T(1, 2).v;
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *text = T("x").v;
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *promoted = A(s);
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "A" cannot be used to initialize an entity of type "int *"
  int *plain = P().x;
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  int *none = T(1.5, 2, 3).v;
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe289]: no instance of constructor "T
  // CHECK-NEXT: argument types are: (double, int, int)
  int *address = T(&i).v;
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe289]: no instance of constructor "T
  // CHECK-NEXT: argument types are: (int *)
}

void conversions(int i, double d) {
  int *keyword = long(d);
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *named = byte(i);
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "byte" cannot be used to initialize an entity of type "int *"
  int *enumeration = E(1);
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "E" cannot be used to initialize an entity of type "int *"
  int *zero = double();
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "double" cannot be used to initialize an entity of type "int *"
  int two = int(1, 2);
  // CHECK: functional-notation.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
}
