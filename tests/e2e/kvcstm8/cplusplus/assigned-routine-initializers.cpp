// A function takes no "=" initializer (145): the value after "=" is read and dropped, up to the
// "," or ";" that ends it, and the declarators after it are read; one whose value is missing adds
// 29. A routine declared through a typedef of its type is refused alike; C reads it the same way.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.c.out 2>&1
// RUN: FileCheck --input-file=%t.c.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int r() = 3;
// CHECK: assigned-routine-initializers.cpp",[[#@LINE-1]]  Error[Pe145]: function "r" may not be initialized
int s(), t() = (s(), s()) + 1, u;
// CHECK: assigned-routine-initializers.cpp",[[#@LINE-1]]  Error[Pe145]: function "t" may not be initialized
typedef int F(int);
F g = 0, h;
// CHECK: assigned-routine-initializers.cpp",[[#@LINE-1]]  Error[Pe145]: function "g" may not be initialized
int w() = ;
// CHECK: assigned-routine-initializers.cpp",[[#@LINE-1]]  Error[Pe145]: function "w" may not be initialized
// CHECK: assigned-routine-initializers.cpp",[[#@LINE-2]]  Error[Pe029]: expected an expression
void block() { int local() = 1; u = s() + t() + h(2); }
// CHECK: assigned-routine-initializers.cpp",[[#@LINE-1]]  Error[Pe145]: function "local" may not be initialized
// CHECK: Errors: 6
