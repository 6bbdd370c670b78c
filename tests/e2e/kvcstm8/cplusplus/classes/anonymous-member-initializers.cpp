// A mem-initializer may name a member of an anonymous struct or union of the class as its own:
// it is initialized in its place among the members, through the unnamed field that holds it.
// Only one member of a union may be named, also when the union is anonymous and the members
// sit in anonymous structs of it (827); members of one anonymous struct may all be named. A
// field of a base is no member of the class (292).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Register {
  union {
    unsigned char byte;
    struct { unsigned char low : 4, high : 4; } bits;
  };
  int tag;
  Register() : byte(0x5A), tag(1) {}
  Register(int t) : tag(t) {}
};
// CHECK:      function Register::_ZN8RegisterC1Ev(Register *const)
// CHECK-NEXT: var [[THIS:v[0-9]+]] this
// CHECK-NEXT: enter
// CHECK-NEXT: expr (store unsigned char (addradd unsigned char * (addradd Register::__C{{[0-9]+}} * (load Register * var=[[THIS]] {{.*}} (const short 0)) (const short 0)) (const unsigned char 90))
// CHECK-NEXT: expr (store int (addradd int * (load Register * var=[[THIS]] {{.*}} (const short 1)) (const int 1))

struct Point {
  int kind;
  struct { int x, y; };
  union {
    long whole;
    struct { short first, second; };
  };
  Point(int a) : kind(0), x(a), y(a + 1), second(3) {}
};
// CHECK:      function Point::_ZN5PointC1Ei(Point *const, int)
// CHECK:      expr (store int (addradd int * (load Point * {{.*}} (const short 0)) (const int 0))
// CHECK-NEXT: expr (store int (addradd int * (addradd Point::__C{{[0-9]+}} * (load Point * {{.*}} (const short 2)) (const short 0)) (load int
// CHECK-NEXT: expr (store int (addradd int * (addradd Point::__C{{[0-9]+}} * (load Point * {{.*}} (const short 2)) (const short 2)) (add int
// CHECK-NEXT: expr (store short (addradd short * (addradd Point::__C{{[0-9]+}} * (addradd Point::__C{{[0-9]+}} * (load Point * {{.*}} (const short 6)) (const short 0)) (const short 2)) (const short 3))

Register global;
Point origin(0);
int use() { Register local(4); return local.byte + origin.y; }
// CHECK: Errors: none

#ifdef ERRORS
struct Twice {
  union {
    int i;
    struct { short a, b; };
  };
  Twice() : i(1), b(2) {}
  // ERRORS: anonymous-member-initializers.cpp",[[# @LINE - 1]]  Error[Pe827]: only one member of a union may be specified in a constructor initializer list
  Twice(int) : a(1), b(2) {}
};
struct Base { int b; };
struct Derived : Base {
  Derived() : b(1) {}
  // ERRORS: anonymous-member-initializers.cpp",[[# @LINE - 1]]  Error[Pe292]: "b" is not a nonstatic data member or base class of class "Derived"
};
// ERRORS: Errors: 2
#endif
