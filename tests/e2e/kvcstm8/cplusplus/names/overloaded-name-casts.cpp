// An overloaded function name cast to a type that designates no function chooses none of its
// functions: the cast is refused (171), a cast to void leaves the name undetermined (299), and
// a cast to a pointer to one of the functions' types takes that function.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int twice(int);
int twice(double);
typedef int (*Taking_int)(int);

void *to_object_pointer() { return (void *)twice; }
// CHECK: overloaded-name-casts.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
long to_integer() { return (long)twice; }
// CHECK: overloaded-name-casts.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
bool to_bool() { return (bool)twice; }
// CHECK: overloaded-name-casts.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
void to_void() { (void)twice; }
// CHECK: overloaded-name-casts.cpp",[[# @LINE - 1]]  Error[Pe299]: cannot determine which instance of overloaded function "twice" is intended
Taking_int to_function_pointer() { return (Taking_int)twice; }
// CHECK: Errors: 4
