// A function type with cv-qualifiers for `this` belongs to a member: a pointer or reference to
// such a typedef that names no class is 990 (a pointer to member of it is fine). A copy
// constructor taking its class by value is 408 also when the parameters after it have default
// arguments still waiting for the class's end. Before, both were accepted.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

typedef int Getter() const;
typedef int Plain();
Getter *getter;
// CHECK: typedefs.cpp",[[@LINE-1]]  Error[Pe990]: cannot create a pointer or reference to qualified function type
Plain *plain;
struct Box {
  int value() const;
  Getter get;
  Box(Box, int = 0);
// CHECK: typedefs.cpp",[[@LINE-1]]  Error[Pe408]: copy constructor for class "Box" may not have a parameter of type "Box"
  Box(const Box &, int = 0);
  Box(int);
};
Getter Box::*member = &Box::get;
int read(const Box &b) { return (b.*member)() + b.value(); }
// CHECK: Errors: 2
