// An overloaded function name, or its address, used where a pointer or reference to function is
// wanted (an initializer, an assignment, an argument, a cast, a returned value) stands for the
// function of exactly the type the target designates; a parameter of such a type ranks the name
// as an exact match when one of its functions has that type. A pointer to member function takes
// the member of its class, else of a base class, from "&" of the qualified name (504 for another
// form). 386 when none has the type; a member function that needs an object never meets a
// pointer to function; overloads that the name fits alike stay ambiguous (308); sizeof of the
// name, decltype of it or of its address, and a target of another type choose none (299).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x -DDECLTYPE %s > %t.decltype 2>&1
// RUN: FileCheck --check-prefix=DECLTYPE --input-file=%t.decltype --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int f(int) { return 1; }
int f(long) { return 2; }
struct S {
  static int m(int) { return 3; }
  int m(long) { return 4; }
};

int (*by_name)(int) = f;
int (*by_address)(long) = &f;
int (&by_reference)(int) = f;
int (*static_member)(int) = &S::m;
struct D : S {};
int (S::*to_member)(long) = &S::m;
int (D::*to_base_member)(long) = &S::m;
// LOWERED:      data by_name
// LOWERED-NEXT:   addr {{.*}} _Z1fi(int)+0
// LOWERED:      data by_address
// LOWERED-NEXT:   addr {{.*}} _Z1fl(long)+0
// LOWERED:      data by_reference
// LOWERED-NEXT:   addr {{.*}} _Z1fi(int)+0
// LOWERED:      data static_member
// LOWERED-NEXT:   addr {{.*}} S::_ZN1S1mEi(int)+0
// LOWERED:      data to_member
// LOWERED-NEXT:   addr {{.*}} S::_ZN1S1mEl(S *const, long)+0
// LOWERED:      data to_base_member
// LOWERED-NEXT:   addr {{.*}} S::_ZN1S1mEl(S *const, long)+0
// Static members named through an object are chosen from as through the class: the object
// (without side effects) is only named.
struct Statics { static int s(int); static int s(long); } statics;
Statics* statics_pointer = &statics;
int (*through_object)(int) = statics.s;
int (*through_pointer)(long) = &statics_pointer->s;
// LOWERED:      data through_object
// LOWERED-NEXT:   addr {{.*}} Statics::_ZN7Statics1sEi(int)+0
// LOWERED:      data through_pointer
// LOWERED-NEXT:   addr {{.*}} Statics::_ZN7Statics1sEl(long)+0

int takes(int (*)(long));
int chooses(int (*)(int));
int chooses(char);
int uses() {
  int (*p)(int);
  p = &f;
  return takes(f) + chooses(&f) + ((int (*)(long))f)(1) + p(2);
}
// LOWERED-LABEL: function _Z4usesv()
// LOWERED:       (store {{.*}} (funcaddr {{.*}} _Z1fi(int)))
// LOWERED:       (arg __far_func int (*)(long) (argend void) (funcaddr __far_func int (*)(long) _Z1fl(long)))
// LOWERED-SAME:  _Z7choosesPFiiE(__huge_func int (*)(int))) (arg __far_func int (*)(int) (argend void) (funcaddr __far_func int (*)(int) _Z1fi(int)))
// LOWERED-SAME:  (fcall int unwind=L1 (funcaddr __far_func int (*)(long) _Z1fl(long)) (arg long (argend void) (const long 1)))

// A returned value initializes the result: the name resolves against the result type.
int (*returned_by_name())(int) { return f; }
int (*returned_address())(long) { return &f; }
int (&returned_reference())(int) { return f; }
int (S::*returned_member())(long) { return &S::m; }
// LOWERED-LABEL: function _Z16returned_by_namev()
// LOWERED:       return (funcaddr __far_func int (*)(int) _Z1fi(int))
// LOWERED-LABEL: function _Z16returned_addressv()
// LOWERED:       return (funcaddr __far_func int (*)(long) _Z1fl(long))
// LOWERED-LABEL: function _Z18returned_referencev()
// LOWERED:       return (funcaddr __far_func int (*)(int) _Z1fi(int))

// The overloaded name's functions bring their parameters' namespaces to the call.
namespace N { struct P {}; int use(int (*)(P)) { return 6; } }
int over(N::P) { return 7; }
int over(int) { return 8; }
int associated() { return use(over); }
// LOWERED-LABEL: function _Z10associatedv()
// LOWERED:       N::_ZN1N3useEPFiNS_1PEE{{.*}} (funcaddr __far_func int (*)(N::_ZN1N1PE) _Z4overN1N1PE(N::_ZN1N1PE))

#ifdef ERRORS
void (*no_match)(int) = &f;
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe386]: no instance of overloaded function "f" matches the required type
int (*member)(long) = &S::m;
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe386]: no instance of overloaded function "m" matches the required type
struct T {};
int (T::*other_class)(long) = &S::m;
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe386]: no instance of overloaded function "m" matches the required type
int (S::*without_address)(long) = S::m;
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe504]: nonstandard form for taking the address of a member function
void (*returned_no_match())(int) { return f; }
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe386]: no instance of overloaded function "f" matches the required type
int either(int (*)(int));
int either(int (*)(long), int = 0);
int both() { return either(f); }
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe308]: more than one instance of overloaded function "either" matches the argument list:
// sizeof chooses no function of a set (299).
int size_of_set = sizeof(f);
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe299]: cannot determine which instance of overloaded function "f" is intended
// Members that need their object are bound to it, for a call only (300).
struct Nonstatics { int n(int); int n(long); } bound_object;
int (*bound_set)(int) = bound_object.n;
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe300]: a pointer to a bound function may only be used to call the function
// Nor does a target that is no function's: the value of a new-expression, an assignment.
int* made_from_set() { return new int(f); }
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe299]: cannot determine which instance of overloaded function "f" is intended
int assigned_set;
void assign_set() { assigned_set = f; }
// ERRORS: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe299]: cannot determine which instance of overloaded function "f" is intended
#endif

#ifdef DECLTYPE
decltype(f)* plain_name;
// DECLTYPE: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe299]: cannot determine which instance of overloaded function "f" is intended
decltype(&f) address;
// DECLTYPE: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe299]: cannot determine which instance of overloaded function "f" is intended
decltype(&S::m) member_address;
// DECLTYPE: overloaded-function-addresses.cpp",[[# @LINE - 1]]  Error[Pe299]: cannot determine which instance of overloaded function "m" is intended
#endif
