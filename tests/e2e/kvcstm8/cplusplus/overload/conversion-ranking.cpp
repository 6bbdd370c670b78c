// Between two standard conversions of one rank the finer rules choose: a qualification
// conversion to the smaller set of qualifiers, a pointer conversion to a base before one to
// void, a conversion to the nearer of two bases, a reference binding to the less qualified
// type, a conversion function or a converting constructor by the binding of the source. Each overload returns a struct of its own size, and each choice is checked where it is
// made: a wrong choice, an ambiguity or no match makes a negative array size. Qualifier sets
// that neither contains stay ambiguous (-DAMBIGUOUS). The file gives the same verdicts with
// g++ -fsyntax-only (none of them depends on the width of int).
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DAMBIGUOUS %s > %t.ambiguous 2>&1
// RUN: FileCheck --check-prefix=AMBIGUOUS --input-file=%t.ambiguous --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// CHECK: Errors: none

struct R1 { char size[1]; };
struct R2 { char size[2]; };
#define CHOSEN(call, n) typedef char chosen_##n[sizeof(call) == n ? 1 : -1]

struct A { int a; };
struct B : A { int b; };
struct C : B { int c; };
struct Other { int o; };

R1 qualified(const int *);
R2 qualified(const volatile int *);
R1 referred(const int &);
R2 referred(const volatile int &);
R1 plain_or_const(int &);
R2 plain_or_const(const int &);
R1 base_or_void(B *);
R2 base_or_void(void *);
R1 nearer_base(A *);
R2 nearer_base(B *);
R1 nearer_reference(A &);
R2 nearer_reference(B &);
R1 nearer_value(A);
R2 nearer_value(B);
R1 void_or_bool(void *);
R2 void_or_bool(bool);
R1 const_pointer(const B *);
R2 const_pointer(const A *);
R1 nearer_const_reference(const B &);
R2 nearer_const_reference(const A &);
R1 pointer_or_bool(A *);
R2 pointer_or_bool(bool);
// A converting constructor and a conversion function: the one that binds the source with
// fewer qualifiers converts it.
struct Made;
struct Maker { operator Made(); };
struct Made { Made(const Maker &); };
struct Built;
struct Builder { operator Built() const; };
struct Built { Built(Builder &); };
R1 made(Made);
R1 built(Built);
struct Object {
  R1 read() const;
  R2 read() const volatile;
  R1 write();
  R2 write() const;
};

int i;
C c;
Object object;
Maker maker;
Builder builder;

CHOSEN(qualified(&i), 1);
CHOSEN(referred(i), 1);
CHOSEN(plain_or_const(i), 1);
CHOSEN(base_or_void((C *)0), 1);
CHOSEN(base_or_void((B *)0), 1);
CHOSEN(nearer_base(&c), 2);
CHOSEN(nearer_base((A *)0), 1);
CHOSEN(nearer_reference(c), 2);
CHOSEN(nearer_value(c), 2);
CHOSEN(void_or_bool(&i), 1);
CHOSEN(const_pointer(&c), 1);
CHOSEN(nearer_const_reference(C()), 1);
CHOSEN(pointer_or_bool(&c), 1);
CHOSEN(object.read(), 1);
CHOSEN(object.write(), 1);
CHOSEN(made(maker), 1);
CHOSEN(built(builder), 1);

#ifdef AMBIGUOUS
R1 apart(const int *);
R2 apart(volatile int *);
R1 apart_reference(const int &);
R2 apart_reference(volatile int &);
R1 unrelated(A *);
R2 unrelated(Other *);
struct Both : B, Other {};
Both both;
int a = sizeof(apart(&i));
// AMBIGUOUS: conversion-ranking.cpp",[[# @LINE - 1]]  Error[Pe308]: more than one instance of overloaded function "apart" matches the argument list:
int b = sizeof(apart_reference(i));
// AMBIGUOUS: conversion-ranking.cpp",[[# @LINE - 1]]  Error[Pe308]: more than one instance of overloaded function "apart_reference" matches the argument list:
int c_ = sizeof(unrelated(&both));
// AMBIGUOUS: conversion-ranking.cpp",[[# @LINE - 1]]  Error[Pe308]: more than one instance of overloaded function "unrelated" matches the argument list:
#endif
