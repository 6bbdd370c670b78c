// The type traits are bool constants the types answer: a type that is no class by its kind, a
// class by its special members (trivial when the compiler declared them and they need no call,
// nothrow when trivial or declared to throw nothing), its layout and its bases. A trait about
// members needs a complete class (1440); __is_class, __is_enum and __is_union do not. Each
// array below has a negative size when a trait answers wrongly.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Plain { int x; };
struct Destroyed { ~Destroyed(); };
struct Virtual { virtual ~Virtual(); };
struct Abstract { virtual void f() = 0; };
struct Built { Built(); };
struct Converted { Converted(int); };
struct NothrowBuilt { NothrowBuilt() throw(); };
struct NothrowCopy { NothrowCopy(const NothrowCopy&) throw(); };
struct Copy { Copy(const Copy&); };
struct Assigned { Assigned& operator=(const Assigned&); };
struct Empty {};
struct Derived : Plain {};
struct Member { Destroyed d; };
union Union { int a; };
enum Enumeration { e0 };
struct Incomplete;
typedef int Row[3];

#define CHECK_TRAIT(name, holds) char name[(holds) ? 1 : -1]
CHECK_TRAIT(scalars, !__is_class(int) && __has_trivial_copy(int) && __has_nothrow_assign(int) && __is_pod(int) &&
                         !__is_empty(int) && !__has_virtual_destructor(int) && __is_trivial(Row) &&
                         __is_standard_layout(int) && !__is_trivial(void));
CHECK_TRAIT(enumerations, __is_enum(Enumeration) && !__is_enum(int) && !__is_enum(Plain));
CHECK_TRAIT(kinds, __is_class(Plain) && !__is_class(Union) && __is_union(Union) && !__is_union(Plain) &&
                       __is_class(Incomplete));
CHECK_TRAIT(bases, __is_base_of(Plain, Derived) && __is_base_of(Plain, Plain) && !__is_base_of(Derived, Plain) &&
                       !__is_base_of(int, int));
CHECK_TRAIT(layout, __is_pod(Plain) && !__is_pod(Destroyed) && __is_empty(Empty) && !__is_empty(Plain) &&
                        !__is_empty(Virtual));
CHECK_TRAIT(virtuals, __has_virtual_destructor(Virtual) && !__has_virtual_destructor(Destroyed) &&
                          __is_polymorphic(Virtual) && !__is_polymorphic(Plain) && __is_abstract(Abstract) &&
                          !__is_abstract(Virtual));
CHECK_TRAIT(destructors, __has_trivial_destructor(Plain) && !__has_trivial_destructor(Destroyed) &&
                             !__has_trivial_destructor(Member));
CHECK_TRAIT(constructors, __has_trivial_constructor(Plain) && __has_trivial_constructor(Member) &&
                              !__has_trivial_constructor(Built) && !__has_trivial_constructor(Converted) &&
                              __has_nothrow_constructor(Plain) && __has_nothrow_constructor(NothrowBuilt) &&
                              !__has_nothrow_constructor(Built) && !__has_nothrow_constructor(Converted));
CHECK_TRAIT(copies, __has_trivial_copy(Plain) && !__has_trivial_copy(Copy) && __has_nothrow_copy(Plain) &&
                        __has_nothrow_copy(NothrowCopy) && !__has_nothrow_copy(Copy) && __has_nothrow_copy(Assigned));
CHECK_TRAIT(assignments, __has_trivial_assign(Plain) && !__has_trivial_assign(Assigned) &&
                             __has_nothrow_assign(Plain) && !__has_nothrow_assign(Assigned));
CHECK_TRAIT(trivial, __is_trivial(Plain) && !__is_trivial(Built) && !__is_trivial(Assigned) &&
                         !__is_trivial(Destroyed));
// An array is built, copied and destroyed as its elements are; by its kind it is no class.
CHECK_TRAIT(arrays, !__is_pod(Destroyed[2]) && !__has_trivial_destructor(Destroyed[2]) &&
                        !__has_trivial_constructor(Built[2]) && !__has_nothrow_constructor(Built[2]) &&
                        !__has_trivial_copy(Copy[2]) && !__has_nothrow_copy(Copy[2][2]) &&
                        !__has_trivial_assign(Assigned[2]) && !__has_nothrow_assign(Assigned[2]) &&
                        __is_pod(Plain[2]) && __has_trivial_destructor(Row) && !__is_class(Plain[2]) &&
                        !__is_empty(Empty[2]) && !__is_polymorphic(Virtual[2]) &&
                        !__has_virtual_destructor(Virtual[2]));
// Standard layout: one access for every data member, all of them in one class of the
// hierarchy, no virtual function or base, bases and members of standard layout, and no empty
// base of the first member's type.
struct LayoutEmpty {};
struct EmptyBase : LayoutEmpty { int x; };
struct FirstIsBase : LayoutEmpty { LayoutEmpty e; int x; };
struct MixedAccess { int a; private: int b; };
struct AllPrivate { private: int a, b; };
struct VirtualBase : virtual LayoutEmpty {};
struct DataInBoth : EmptyBase { int y; };
struct DataInBase : EmptyBase {};
struct HoldsMixed { MixedAccess m; };
struct StaticMembers { static int s; int a; private: static int t; };
CHECK_TRAIT(standard_layout, __is_standard_layout(Plain) && __is_standard_layout(EmptyBase) &&
                                 !__is_standard_layout(FirstIsBase) && !__is_standard_layout(MixedAccess) &&
                                 __is_standard_layout(AllPrivate) && !__is_standard_layout(Virtual) &&
                                 !__is_standard_layout(VirtualBase) && !__is_standard_layout(DataInBoth) &&
                                 __is_standard_layout(DataInBase) && !__is_standard_layout(HoldsMixed) &&
                                 __is_standard_layout(StaticMembers) && __is_standard_layout(Union) &&
                                 __is_standard_layout(Plain[3]) && !__is_standard_layout(MixedAccess[2]));
// Convertibility: the implicit conversion of a value (an lvalue for a reference type) decides,
// an inaccessible base refuses it; a void target takes anything, while no value is void and
// no value converts to an array, a function, an incomplete or an abstract class.
struct PrivateBase : private Plain {};
struct Explicit { explicit Explicit(int); };
struct ToInt { operator int(); };
typedef void Routine();
CHECK_TRAIT(convertible, __is_convertible_to(int, long) && __is_convertible_to(int*, void*) &&
                             !__is_convertible_to(void*, int*) && __is_convertible_to(Derived*, Plain*) &&
                             !__is_convertible_to(Plain*, Derived*) && !__is_convertible_to(PrivateBase*, Plain*) &&
                             __is_convertible_to(Derived, Plain) && __is_convertible_to(int, Converted) &&
                             !__is_convertible_to(int, Explicit) && __is_convertible_to(ToInt, int) &&
                             !__is_convertible_to(Plain, int));
CHECK_TRAIT(convertible_references, !__is_convertible_to(int, int&) && __is_convertible_to(int&, int&) &&
                                        __is_convertible_to(int, const int&) &&
                                        !__is_convertible_to(const int&, int&));
CHECK_TRAIT(convertible_targets, __is_convertible_to(int, void) && !__is_convertible_to(void, int) &&
                                     !__is_convertible_to(int, Row) && !__is_convertible_to(int, Routine) &&
                                     !__is_convertible_to(Derived, Abstract) && !__is_convertible_to(int, Incomplete));

bool pod = __is_pod(Plain);
bool traits(bool b) { return b && __has_trivial_destructor(Destroyed); }
// LOWERED:      data pod
// LOWERED-NEXT: int bool 1
// LOWERED:      function _Z6traitsb(
// LOWERED:      return (land bool (ne int (conv int flag=1 (load bool var=v1 {{.*}})) (const int 0)) (const int 0))
// LOWERED:      Errors: none

#ifdef ERRORS
bool incomplete = __is_empty(Incomplete);
// ERRORS: type-traits.cpp",[[# @LINE - 1]]  Error[Pe1440]: an incomplete class type is not allowed
bool missing = __is_pod(UndeclaredType);
// ERRORS: type-traits.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "UndeclaredType" is undefined
#endif
