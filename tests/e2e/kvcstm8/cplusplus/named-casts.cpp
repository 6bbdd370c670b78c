// The cast keywords: static_cast makes the conversions a static cast may (not casting away
// const: 694; else 2175 with both types), const_cast changes qualifiers only (718; its type
// must be a pointer: 717), reinterpret_cast reinterprets pointers and integers (171 for other
// types, 694 when it drops const; GNU C++ lets it keep a scalar's own type with 1399, never a
// class's: 119). Embedded C++ has none of them (879, a discretionary error).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec 2>&1
// RUN: FileCheck --check-prefix=EC --input-file=%t.ec %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.gnu 2>&1
// RUN: FileCheck --check-prefix=GNU --input-file=%t.gnu --implicit-check-not="Internal error" %s

enum E { e0, e1 };
struct Pod { int a; };

int refused(int x, const int *cp, long l) {
  int n = *static_cast<int *>(l);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pa073]: invalid type conversion (from "long" to "int *")
  n += *static_cast<int *>(1);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pa073]: invalid type conversion (from "int" to "int *")
  n += *static_cast<int *>(cp);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pe694]: static_cast cannot cast away const or other type qualifiers
  n += *const_cast<long *>(cp);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pe718]: a const_cast can only adjust type qualifiers; it cannot change the underlying type
  n += const_cast<int>(x);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pe717]: the type in a const_cast must be a pointer, reference or pointer to member to an object type
  n += *reinterpret_cast<char *>(cp);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pe694]: reinterpret_cast cannot cast away const or other type qualifiers
  return n + reinterpret_cast<double>(x);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
  // GNU:   named-casts.cpp",[[# @LINE - 2]]  Error[Pe171]: invalid type conversion
}

double same_type(double d, Pod p) {
  reinterpret_cast<Pod>(p);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pe119]: cast to type "Pod" is not allowed
  // GNU:   named-casts.cpp",[[# @LINE - 2]]  Error[Pe119]: cast to type "Pod" is not allowed
  return reinterpret_cast<double>(d);
  // CHECK: named-casts.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
  // GNU:   named-casts.cpp",[[# @LINE - 2]]  Warning[Pe1399]: nonstandard
}
// EC: named-casts.cpp",17  Error[Pe879]: Embedded C++ does not support the new cast syntax

int allowed(int x, const int *cp, double d, void *vp) {
  long a = static_cast<long>(x) + static_cast<int>(d) + static_cast<E>(1);
  int *q = const_cast<int *>(cp);
  const char **pp = 0;
  char **p2 = const_cast<char **>(pp);
  char *c = reinterpret_cast<char *>(q);
  volatile unsigned char *reg = reinterpret_cast<volatile unsigned char *>(0x5000);
  int *from_void = static_cast<int *>(vp);
  // A null pointer constant converts to any pointer, as an implicit conversion would.
  void *none = static_cast<void *>(0);
  int *nothing = static_cast<int *>(0L);
  from_void = none ? nothing : from_void;
  static_cast<void>(x);
  char bound[static_cast<int>(2.5)];
  return a + *q + *c + *reg + **p2 + *from_void + sizeof bound;
}
