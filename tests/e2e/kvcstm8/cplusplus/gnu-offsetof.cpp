// GNU C++'s __builtin_offsetof of a C++ class: members, elements and nested members as in C; a
// member of a base subobject, or an element of a base's member array, at the base's offset; a
// class that is not plain old data is nonstandard (1427, a warning); a member of a virtual base
// has no fixed offset (1426). A static data member, a member function and an enumerator lie in
// no object of the class: 1424.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Record { int a; char b[4]; struct { short c; } in; };
struct First { int x; };
struct Second { int c; };
struct Both : First, Second { int y; };
struct Shared : virtual First { int z; };
struct Built { Built(); int a; int b; };
char record[__builtin_offsetof(Record, b[2]) == 4 && __builtin_offsetof(Record, in.c) == 6 ? 1 : -1];
char second_base[__builtin_offsetof(Both, c) == 2 ? 1 : -1];
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Warning[Pe1427]: offsetof applied to a class that is not a POD is nonstandard
char own_member[__builtin_offsetof(Both, y) == 4 ? 1 : -1];
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Warning[Pe1427]: offsetof applied to a class that is not a POD is nonstandard
char constructed[__builtin_offsetof(Built, b) == 2 ? 1 : -1];
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Warning[Pe1427]: offsetof applied to a class that is not a POD is nonstandard
struct Rows { int a; int row[3]; };
struct Holder { char c; Rows rows; };
struct Grid : Rows { int d; Holder held[2]; };
char base_element[__builtin_offsetof(Grid, row[1]) == 4 && __builtin_offsetof(Grid, held[1].rows.row[2]) == 26 ? 1 : -1];
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Warning[Pe1427]: offsetof applied to a class that is not a POD is nonstandard
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 2]]  Warning[Pe1427]: offsetof applied to a class that is not a POD is nonstandard
int virtual_base() { return __builtin_offsetof(Shared, x); }
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Warning[Pe1427]: offsetof applied to a class that is not a POD is nonstandard
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 2]]  Error[Pe1426]: cannot apply offsetof to a member of a virtual base
struct Mixed { int x; static int s; int f(); static int g(); enum { e }; };
int static_member = __builtin_offsetof(Mixed, s);
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Error[Pe1424]: offsetof may be applied only to a field
int member_function = __builtin_offsetof(Mixed, f);
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Error[Pe1424]: offsetof may be applied only to a field
int static_function = __builtin_offsetof(Mixed, g);
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Error[Pe1424]: offsetof may be applied only to a field
int enumerator = __builtin_offsetof(Mixed, e);
// CHECK:      gnu-offsetof.cpp",[[# @LINE - 1]]  Error[Pe1424]: offsetof may be applied only to a field
char field_after_them[__builtin_offsetof(Mixed, x) == 0 ? 1 : -1];
