// GNU attributes written in a type name (sizeof, __alignof__, a cast) belong to the type it
// names: an alignment changes the type's alignment, not its size; one that does not apply to
// types is reported (1835, a warning where it allows it). C and C++ read them alike.
// RUN: goirc --enable_gnu_compatibility --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --c++ --enable_gnu_compatibility --no_wrap_diagnostics %s -o /dev/null > %t.cpp.out 2>&1
// RUN: FileCheck --input-file=%t.cpp.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct S { char c; int i; };
// The messages come before the routines' IL.
int packed(void) { return sizeof(struct S __attribute__((packed))); }
// CHECK: type-name-attributes.c",[[@LINE-1]]  Warning[Pe1835]: attribute "packed" does not apply here
int placed(void) { return sizeof(int __attribute__((section("x")))); }
// CHECK: type-name-attributes.c",[[@LINE-1]]  Warning[Pe1835]: attribute "section" does not apply here
int size_of(void) { return sizeof(int __attribute__((aligned(4)))); }
// CHECK: function {{.*}}size_of
// CHECK: return (const int 2)
int align_of(void) { return __alignof__(int __attribute__((aligned(4)))); }
// CHECK: function {{.*}}align_of
// CHECK: return (const int 4)
int leading(void) { return __alignof__(__attribute__((aligned(8))) int); }
// CHECK: function {{.*}}leading
// CHECK: return (const int 8)
int cast(void) { return (int __attribute__((unused)))3; }
// CHECK: function {{.*}}cast
// CHECK: return (const int 3)
// CHECK: Errors: none
