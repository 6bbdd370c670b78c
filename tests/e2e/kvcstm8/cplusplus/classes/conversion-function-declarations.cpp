// Conversion function names: "operator" and a type (specifiers and pointer operators) name a
// member function that returns that type; it takes no parameters and no return type of its own,
// exists only as a nonstatic member, and may be defined outside its class under its qualified
// name, where the class's own type names are found; after "." the object's class names the type.
// Its name calls it as any member function's does. One converting to its own class, a base of
// it or void is never called (554).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Reading {
  typedef long raw;
  operator raw() const;
  operator const char *();
  operator int &();
  int operator double();
  // CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Error[Pe452]: return type may not be specified on a conversion function
  operator char(int);
  // CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Error[Pe343]: no arguments allowed on user-defined conversion
  operator short;
  // CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Error[Pe501]: an operator name must be declared as a function
  operator unsigned(...);
  // CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Error[Pe343]: no arguments allowed on user-defined conversion
  int value;
};

Reading::operator raw() const { return value; }
Reading::operator const char *() { return "reading"; }
Reading::operator int &() { return value; }

operator int();
// CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Error[Pe436]: conversion function must be a nonstatic member function
int operator bool(Reading r);
// CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Error[Pe436]: conversion function must be a nonstatic member function
struct SelectorBase {};
struct Selector : SelectorBase {
  typedef short code;
  operator code() const { return 2; }
  operator Selector();
  // CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Warning[Pe554]: "Selector::operator Selector()" will not be called for implicit or explicit conversions
  operator void();
  // CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Warning[Pe554]: "Selector::operator void()" will not be called for implicit or explicit conversions
  operator SelectorBase &();
  // CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Warning[Pe554]: "Selector::operator SelectorBase &()" will not be called for implicit or explicit conversions
  static operator long();
  // CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Error[Pe436]: conversion function must be a nonstatic member function
  int twice() const { return operator code() + Selector::operator short(); }
};
int unqualified_outside() { return operator short(); }
// CHECK: conversion-function-declarations.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "operator short" is undefined
int member_names(Selector s) { return s.operator code() + s.Selector::operator short(); }
int selected(Selector s) {
  switch (s) {
    case 2: return 1;
  }
  return 0;
}
