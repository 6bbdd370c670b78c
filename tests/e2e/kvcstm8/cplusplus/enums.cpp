// Enumerations in a C++ unit: enumerators take the enum type, and the enum the narrowest of
// int, unsigned int, long and unsigned long that holds its values; an enumerator belongs to
// the namespace or class that declares its enum, so a second enumerator or a variable of the
// same name in the same scope conflicts while one in a class or another namespace does not;
// an enum is defined once. The array bounds below show the sizes and values chosen. The run
// ends at a stop of a later phase; what is checked is which declarations were reported, where.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

enum Color { Red, Green = 5, Blue };
enum Big { Huge = 40000 };
enum Wide { Far = 70000 };
extern char big[sizeof(Big)];
extern char big[1];
// CHECK: enums.cpp",14  Error[Pe147]: declaration is incompatible with "char big[2]" (declared at line 13)
extern char wide[sizeof(Wide)];
extern char wide[1];
// CHECK: enums.cpp",17  Error[Pe147]: declaration is incompatible with "char wide[4]" (declared at line 16)
extern char blue[Blue];
extern char blue[1];
// CHECK: enums.cpp",20  Error[Pe147]: declaration is incompatible with "char blue[6]" (declared at line 19)

enum Other { Red };
// CHECK: enums.cpp",23  Error[Pe101]: "Red" has already been declared in the current scope (at line 10)
int Green;
// CHECK: enums.cpp",25  Error[Pe101]: "Green" has already been declared in the current scope (at line 10)
enum Color { Again };
// CHECK: enums.cpp",27  Error[Pe1445]: enum "Color" has already been defined

namespace io { enum { Red, Inner }; }
struct Holder { enum Mode { Off, Inner = 3 }; Mode mode; };
int Inner;
enum { Off };
extern char off[Off + 1];
extern char off[2];
// CHECK: enums.cpp",35  Error[Pe147]: declaration is incompatible with "char off[1]" (declared at line 34)

enum Signed { Below = -1 };
extern char below[Below < 0 ? 2 : 3];
extern char below[1];
// CHECK: enums.cpp",40  Error[Pe147]: declaration is incompatible with "char below[2]" (declared at line 39)
struct Negative { char a[Below]; };
// CHECK: enums.cpp",42  Error[Pe094]: the size of an array must be greater than zero
