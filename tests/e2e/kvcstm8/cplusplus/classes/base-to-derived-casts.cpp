// Casts of pointers and references from a base class to a class derived from it take the
// address of the object that holds the base subobject: the pointer moves back by the base's
// offset (a null pointer stays null; a reference is never null), a base at the object's start
// is a plain cast, and each step of an indirect base is one step back. The casts up to a base
// are checked the same way. An ambiguous base is 286 up and 287 down, a virtual base cannot be
// cast down (288), and a base not accessible where the cast is written is 269.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Base { int b; };
struct Other { int o; };
struct Derived : Other, Base { int d; };
struct MoreDerived : Derived { int m; };

Derived* down(Base* b) { return static_cast<Derived*>(b); }
// LOWERED:      function _Z4downP4Base(Base *)
// LOWERED-NEXT: var v1 b
// LOWERED:      return (qmark Derived * (ne int (load Base * var=v1 {{.*}}) (const Base * 0)) (alt Derived * (conv Derived * flag=1 (addrsub char * (conv char * flag=1 (load Base * var=v1 {{.*}})) (const short 2))) (conv Derived * flag=1 (const int 0))))

Derived& down_reference(Base& b) { return static_cast<Derived&>(b); }
// LOWERED:      function _Z14down_referenceR4Base(Base &)
// LOWERED:      return (conv Derived * flag=1 (addrsub char * (conv char * flag=1 (load Base * var=v1 {{.*}})) (const short 2)))

const MoreDerived* two_steps(const Base* b) { return (const MoreDerived*)b; }
// LOWERED:      function _Z9two_stepsPK4Base(Base const *)
// LOWERED:      return (conv MoreDerived const * flag=1 (qmark Derived const * {{.*}} (addrsub char const * {{.*}} (const short 2)))

Other* first_base(Derived* d) { return static_cast<Other*>(d); }
Derived* from_first_base(Other* o) { return static_cast<Derived*>(o); }
// LOWERED:      function _Z10first_baseP7Derived(Derived *)
// LOWERED:      return (conv Other * flag=1 (load Derived * var=v1
// LOWERED:      function _Z15from_first_baseP5Other(Other *)
// LOWERED:      return (conv Derived * flag=1 (load Other * var=v1
// LOWERED:      Errors: none

#ifdef ERRORS
struct Hidden : private Base { static Hidden* from(Base* b) { return static_cast<Hidden*>(b); } };
Hidden* hidden(Base* b) { return static_cast<Hidden*>(b); }
// ERRORS: base-to-derived-casts.cpp",[[# @LINE - 1]]  Error[Pe269]: conversion to inaccessible base class "Base" is not allowed
Base* hidden_up(Hidden* h) { return (Base*)h; }
// ERRORS: base-to-derived-casts.cpp",[[# @LINE - 1]]  Error[Pe269]: conversion to inaccessible base class "Base" is not allowed
struct Left : Base {};
struct Right : Base {};
struct Both : Left, Right {};
Both* ambiguous_down(Base* b) { return static_cast<Both*>(b); }
// ERRORS: base-to-derived-casts.cpp",[[# @LINE - 1]]  Error[Pe287]: derived class "Both" contains more than one instance of class "Base"
Base* ambiguous_up(Both* b) { return (Base*)b; }
// ERRORS: base-to-derived-casts.cpp",[[# @LINE - 1]]  Error[Pe286]: base class "Base" is ambiguous
struct Shared : virtual Base {};
Shared* virtual_down(Base* b) { return (Shared*)b; }
// ERRORS: base-to-derived-casts.cpp",[[# @LINE - 1]]  Error[Pe288]: cannot convert pointer to base class "Base" to pointer to derived class "Shared" -- base class is virtual
// The address of an object is a constant: its cast is folded, with the same messages.
Base base_object;
Both* ambiguous_constant = static_cast<Both*>(&base_object);
// ERRORS: base-to-derived-casts.cpp",[[# @LINE - 1]]  Error[Pe287]: derived class "Both" contains more than one instance of class "Base"
Shared* virtual_constant = (Shared*)&base_object;
// ERRORS: base-to-derived-casts.cpp",[[# @LINE - 1]]  Error[Pe288]: cannot convert pointer to base class "Base" to pointer to derived class "Shared" -- base class is virtual
Derived* const_away(const Base* b) { return static_cast<Derived*>(b); }
// ERRORS: base-to-derived-casts.cpp",[[# @LINE - 1]]  Error[Pe694]: static_cast cannot cast away const or other type qualifiers
#endif
