// Static data members and static member functions used in expressions: named alone in a member
// function (static or not), qualified by their class, or selected from an object, which is not
// needed and dropped. A const static member with its value folds where a constant is needed.
// The first error keeps the unit in the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int *early = 1;
// CHECK: static-member-uses.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "int" cannot be used to initialize an entity of type "int *"

class T {
 public:
  static long n;
  static const int k = 4;
  static short count();
  static void bump() { ++n; }
  int get() { return n + k + count(); }
};

char table[T::k];

void uses(T t, T *p) {
  int *qualified = T::n;
  // CHECK: static-member-uses.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *selected = t.n;
  // CHECK: static-member-uses.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *through_pointer = p->n;
  // CHECK: static-member-uses.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *called = T::count();
  // CHECK: static-member-uses.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  int *called_for_object = t.count();
  // CHECK: static-member-uses.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  T::n = sizeof table;
  T::bump();
}
