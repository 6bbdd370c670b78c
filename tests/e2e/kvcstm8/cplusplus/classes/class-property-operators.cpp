// The class properties of the extended language are int constants asked of a type name or of
// an expression, which is not evaluated: a declared constructor, a destructor (one the compiler
// declares for a member's counts), and copies made bit by bit, which any type that is no C++
// class allows (a C structure too). Each array has a negative size when a property answers
// wrongly.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" --implicit-check-not=Error[ %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %S/../../Inputs/class-property-operators.c > %t.c 2>&1
// RUN: FileCheck --check-prefix=C --input-file=%t.c --implicit-check-not="Internal error" --implicit-check-not=Error[ %s

struct Plain { int x; };
#define CHECK_PROPERTY(name, holds) char name[(holds) ? 1 : -1]
CHECK_PROPERTY(scalars, !__has_constructor(int) && !__has_destructor(char*) &&
                            __assignment_by_bitwise_copy_allowed(long) && __construction_by_bitwise_copy_allowed(int*));
CHECK_PROPERTY(plain, !__has_constructor(struct Plain) && !__has_destructor(struct Plain) &&
                          __assignment_by_bitwise_copy_allowed(struct Plain) &&
                          __construction_by_bitwise_copy_allowed(struct Plain));
// C:            Errors: none

struct Built { Built(); };
struct Destroyed { ~Destroyed(); };
struct Member { Destroyed d; };
struct Copied { Copied(const Copied&); };
struct Assigned { Assigned& operator=(const Assigned&); };
CHECK_PROPERTY(constructors, __has_constructor(Built) && __has_constructor(Copied) && !__has_constructor(Destroyed));
CHECK_PROPERTY(destructors, __has_destructor(Destroyed) && __has_destructor(Member) && !__has_destructor(Built));
CHECK_PROPERTY(copies, !__construction_by_bitwise_copy_allowed(Copied) && __construction_by_bitwise_copy_allowed(Built) &&
                           !__assignment_by_bitwise_copy_allowed(Assigned) &&
                           __assignment_by_bitwise_copy_allowed(Copied));
int of_expressions(Destroyed& d, Plain p) { return __has_destructor(d) + __has_constructor(p) + __has_destructor(d.~Destroyed()); }
// LOWERED:      function _Z14of_expressionsR9Destroyed5Plain(
// LOWERED-NOT:  fcall
// LOWERED:      return (const int 1)
// A local object named only as an operand is still used (no 177).
int of_locals() { Plain p; return __has_constructor(p); }
// LOWERED-LABEL: function _Z9of_localsv(
// LOWERED:      Errors: none
// LOWERED-NEXT: Warnings: none
