// A function may not return an abstract class: the message lists the pure virtual functions
// that make the class abstract. In GNU C++ only a definition is refused, when its body begins.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.gnu 2>&1
// RUN: FileCheck --check-prefix=GNU --input-file=%t.gnu --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Shape { virtual int area() const = 0; };
struct Square : Shape { };
struct Unit : Shape { int area() const { return 1; } };

Shape declared_only();
// CHECK: abstract-return-types.cpp",[[#@LINE-1]]  Error[Pe323]: function returning abstract class "Shape" is not allowed:
Shape make_shape() { for (;;) {} }
// CHECK: abstract-return-types.cpp",[[#@LINE-1]]  Error[Pe323]: function returning abstract class "Shape" is not allowed:
// GNU: abstract-return-types.cpp",[[#@LINE-2]]  Error[Pe323]: function returning abstract class "Shape" is not allowed:
// GNU-NEXT: function "Shape::area" is a pure virtual function
Square make_square();
// CHECK: abstract-return-types.cpp",[[#@LINE-1]]  Error[Pe323]: function returning abstract class "Square" is not allowed:
Square make_square() { for (;;) {} }
// CHECK: abstract-return-types.cpp",[[#@LINE-1]]  Error[Pe323]: function returning abstract class "Square" is not allowed:
// GNU: abstract-return-types.cpp",[[#@LINE-2]]  Error[Pe323]: function returning abstract class "Square" is not allowed:
// GNU-NEXT: pure virtual function "Shape::area" has no overrider
Unit make_unit();
