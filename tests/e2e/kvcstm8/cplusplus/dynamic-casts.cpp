// dynamic_cast: to the same class or an accessible base it is that ordinary conversion; down a
// hierarchy, or to void *, it asks the run-time type information of a polymorphic class (698
// when the class has none). The target must be a pointer or reference to a complete class, or
// void * (695); the operand a pointer to a complete class (696), or for a reference an lvalue
// of one (697); qualifiers are never cast away (694). Embedded C++ has no run-time type
// information (878), and a unit declared C++-neutral may not use it (Pa113). The first line's
// error keeps the unit in the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ -DEMBEDDED %s > %t.ec.out 2>&1
// RUN: FileCheck --check-prefix=EMBEDDED --input-file=%t.ec.out %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DNEUTRAL %s > %t.neutral.out 2>&1
// RUN: FileCheck --check-prefix=NEUTRAL --input-file=%t.neutral.out %s

int stop; void stop(int);
// CHECK: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pe147]

struct Base { virtual ~Base(); int b; };
struct Derived : Base { int d; };

#ifdef NEUTRAL
#pragma cplusplus_neutral
Derived* neutral(Base* b) { return dynamic_cast<Derived*>(b); }
// NEUTRAL: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pa113]: rtti not allowed in C++/EC++ neutral mode
#elif defined(EMBEDDED)
Base* embedded(Derived* d) { return dynamic_cast<Base*>(d); }
// EMBEDDED: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pe878]: Embedded C++ does not support run-time type information
#else
struct Plain { int p; };
struct PlainDerived : Plain { };
struct Later;

Derived* down(Base* b) { return dynamic_cast<Derived*>(b); }
Base* up(Derived* d) { return dynamic_cast<Base*>(d); }
void* whole(Base* b) { return dynamic_cast<void*>(b); }
Derived& down_reference(Base& b) { return dynamic_cast<Derived&>(b); }
Base& up_reference(Derived& d) { return dynamic_cast<Base&>(d); }
Derived& through_pointer(Base* b) { return dynamic_cast<Derived&>(*b); }

PlainDerived* not_polymorphic(Plain* p) { return dynamic_cast<PlainDerived*>(p); }
// CHECK: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pe698]: operand of a run-time dynamic_cast must have a polymorphic class type
int* to_int(Base* b) { return dynamic_cast<int*>(b); }
// CHECK: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pe695]: the type in a dynamic_cast must be a pointer or reference to a complete class type, or void *
Later* to_incomplete(Base* b) { return dynamic_cast<Later*>(b); }
// CHECK: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pe695]
Derived* from_int(int* i) { return dynamic_cast<Derived*>(i); }
// CHECK: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pe696]: operand of a dynamic_cast to a pointer must be a pointer to a complete class type
Derived& from_value() { return dynamic_cast<Derived&>(Base()); }
// CHECK: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pe697]: operand of a dynamic_cast to a reference must be an lvalue of a complete class type
Derived* const_dropped(const Base* b) { return dynamic_cast<Derived*>(b); }
// CHECK: dynamic-casts.cpp",[[# @LINE - 1]]  Error[Pe694]: dynamic_cast cannot cast away const or other type qualifiers
#endif
