// A type followed by "(" inside parentheses is a type-id only when what follows is one: a named
// declarator makes it an expression, a function-style conversion. Each size is checked by an
// array bound that is negative when it is wrong.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct S { S(int); char bytes[5]; };
typedef long J;
namespace N { typedef char C; }
int x;

int expression_of_class[sizeof(S(x)) == sizeof(S) ? 1 : -1];
int expression_of_scalar[sizeof(J(x)) == sizeof(long) ? 1 : -1];
int qualified_expression[sizeof(N::C(x)) == 1 ? 1 : -1];
int pointer_to_array[sizeof(J(*)[3]) == sizeof(long*) ? 1 : -1];
int parenthesized = (J(x)) + (N::C(x));
long cast = (long)(J(x));

int function_type = sizeof(J(int));
// CHECK: cplusplus-parenthesized-type-ids.cpp",[[#@LINE-1]]  Error[Pe056]: operand of sizeof may not be a function
