// A name declared where a template parameter of that name is visible: in the template's own
// scope (its parameter list, its class's members) it is error 496; one scope further in (a
// nested class) only warning 497. Names of other templates' parameters, and names outside,
// are free.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

template<class T> void parameter(int T);
// CHECK: template-parameter-hiding.cpp",[[# @LINE - 1]]  Error[Pe496]: template parameter "T" may not be redeclared in this scope
template<class T> struct Field { int T; };
// CHECK: template-parameter-hiding.cpp",[[# @LINE - 1]]  Error[Pe496]: template parameter "T" may not be redeclared in this scope
template<class T> struct Function { void T(); };
// CHECK: template-parameter-hiding.cpp",[[# @LINE - 1]]  Error[Pe496]: template parameter "T" may not be redeclared in this scope
template<class T, int N> struct Typedef { typedef int N; };
// CHECK: template-parameter-hiding.cpp",[[# @LINE - 1]]  Error[Pe496]: template parameter "N" may not be redeclared in this scope
template<class T> struct Outer { struct Inner { int T; }; };
// CHECK: template-parameter-hiding.cpp",[[# @LINE - 1]]  Warning[Pe497]: declaration of "T" hides template parameter
template<class T> struct Free { int U; };
template<class U> struct Other { Free<U> f; int T; };
struct T {};
Free<T> instance;
Other<int> other;
