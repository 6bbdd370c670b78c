// A type followed by "(" inside parentheses is a type-id only when what follows is one: a named
// declarator makes it an expression, a function-style conversion, and so does a type-id in a
// primary's parentheses that no cast operand follows. Each size is checked by an array bound
// that is negative when it is wrong.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct S { S(); S(int); char bytes[5]; int first() const; };
typedef long J;
namespace N { typedef char C; }
int x;

int expression_of_class[sizeof(S(x)) == sizeof(S) ? 1 : -1];
int expression_of_scalar[sizeof(J(x)) == sizeof(long) ? 1 : -1];
int qualified_expression[sizeof(N::C(x)) == 1 ? 1 : -1];
int pointer_to_array[sizeof(J(*)[3]) == sizeof(long*) ? 1 : -1];
int parenthesized = (J(x)) + (N::C(x));
long cast = (long)(J(x));
int value_of_class = (S()).first() + (S(x)).first();

int cast_to_function_type = (J()) + 1;
// CHECK: parenthesized-type-ids.cpp",[[#@LINE-1]]  Error[Pe119]: cast to type "J ()" is not allowed

int function_type = sizeof(J(int));
// CHECK: parenthesized-type-ids.cpp",[[#@LINE-1]]  Error[Pe056]: operand of sizeof may not be a function
