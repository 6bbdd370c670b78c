// Static assertions through the compiler with language extensions: a condition that holds for
// the STM8 type sizes is silent; one that does not shows its text, in C and in C++.
// RUN: not kvcstm8 --NCG -e --no_wrap_diagnostics %s > %t.c.out 2>&1
// RUN: FileCheck --input-file=%t.c.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG -e --c++ --no_wrap_diagnostics %s > %t.cpp.out 2>&1
// RUN: FileCheck --input-file=%t.cpp.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

static_assert(sizeof(int) == 2, "int");
static_assert(sizeof(long) == 4 && sizeof(char) == 1, "long");
static_assert(sizeof(int) == 4, "int");
// CHECK: ",[[@LINE-1]]  Error[Pe1574]: static assertion failed with "int"
// CHECK: Errors: 1
