// Calls of class objects that the arguments resolve: the functions that several conversion
// functions yield (through pointers or references to functions) are ranked by the converted
// arguments, and so is such a function beside the class's operator(); the object reaching a
// surrogate function through its conversion function is a user-defined conversion. Each choice
// is checked by the size of its result; the errors are those g++ -fsyntax-only
// -pedantic-errors gives (it and avr-g++ agree on the choices).
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// CHECK: Errors: none

struct R1 { char s[1]; };
struct R2 { char s[2]; };
struct R3 { char s[3]; };
#define CHOSEN(name, call, n) typedef char name[sizeof(call) == n ? 1 : -1]

typedef R1 (*TakesInt)(int);
typedef R2 (*TakesPointer)(void *);
typedef R3 (&TakesDouble)(double);
typedef R1 (*TakesLong)(long);
struct Two { operator TakesInt() const; operator TakesPointer() const; };
struct Beside { R3 operator()(long); R2 operator()(void *); operator TakesInt(); };
struct Referred { operator TakesDouble(); operator TakesPointer(); };
Two two;
Beside beside;
Referred referred;
int i;

CHOSEN(int_by_conversion, two(1), 1);
CHOSEN(pointer_by_conversion, two(&i), 2);
CHOSEN(long_by_operator, beside(1L), 3);
CHOSEN(pointer_by_operator, beside(&i), 2);
CHOSEN(through_reference, referred(1.5), 3);
CHOSEN(null_pointer, referred((void *)0), 2);

#ifdef ERRORS
struct Same { operator TakesInt(); operator TakesLong(); };
Same same;
int converted = sizeof(same(1.0));
// ERRORS: class-object-calls.cpp",[[# @LINE - 1]]  Error[Pe982]: there is more than one way an object of type "Same" can be called for the argument list:
// ERRORS-NEXT: surrogate function from conversion function "Same::operator TakesInt()"
// ERRORS-NEXT: surrogate function from conversion function "Same::operator TakesLong()"
// ERRORS-NEXT: argument types are: (double)
int object_or_conversion = sizeof(beside(1));
// ERRORS: class-object-calls.cpp",[[# @LINE - 1]]  Error[Pe982]: there is more than one way an object of type "Beside" can be called for the argument list:
// ERRORS-NEXT: function "Beside::operator()(long)"
// ERRORS-NEXT: surrogate function from conversion function "Beside::operator TakesInt()"
// ERRORS-NEXT: argument types are: (int)
int nothing = sizeof(two(1.0, 2));
// ERRORS: class-object-calls.cpp",[[# @LINE - 1]]  Error[Pe980]: no function or conversion to a callable type fits this call of an object of class type
// ERRORS-NEXT: argument types are: (double, int)
// ERRORS: Errors: 3
#endif
