// Calls that several candidates match equally well: each candidate is listed by its parameter
// types (350 for operators, 308 for overloaded functions).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

struct V { int x; };
bool operator!=(V &a, const V &b);
bool operator!=(const V &a, V &b);
char pick(long);
char pick(unsigned);
void use(V a, V b, int i) { a != b; pick(i); }
// CHECK:      ambiguous-calls.cpp",11  Error[Pe350]: more than one operator "!=" matches these operands:
// CHECK-NEXT:   function "operator!=(V const &, V &)"
// CHECK-NEXT:   function "operator!=(V &, V const &)"
// CHECK:      ambiguous-calls.cpp",11  Error[Pe308]: more than one instance of overloaded function "pick" matches the argument list:
// CHECK-NEXT:   function "pick(unsigned int)"
// CHECK-NEXT:   function "pick(long)"
