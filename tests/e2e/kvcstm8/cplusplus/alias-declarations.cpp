// Alias declarations name a type as a typedef does, with the name first: the name is a typedef
// name of its scope (a namespace, a block or a class, where it has the access of its section),
// an alias and a typedef of one name meet the same redeclaration rules, and the type-id may be
// any type, a routine type or a class defined in it. The array bounds are -1 where an alias
// names the wrong type.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

using I = int;
using P = const char*;
I x;
P s = "a";
char int_size[sizeof(I) == 2 && sizeof(P) == 2 ? 1 : -1];

// The same type again is a redeclaration, by either form; another type is not.
using I = int;
typedef int I;
using I = long;
// CHECK: alias-declarations.cpp",[[# @LINE - 1]]  Error[Pe256]: invalid redeclaration of type name "I" (declared at line 9)
typedef int T;
using T = char;
// CHECK: alias-declarations.cpp",[[# @LINE - 1]]  Error[Pe256]: invalid redeclaration of type name "T" (declared at line [[# @LINE - 2]])

// Routine types, arrays and a class defined in the type-id.
using Routine = int(int);
using Row = long[3];
using Point = struct { int x, y; };
int twice(int v) { return 2 * v; }
Routine* routine = twice;
char row_size[sizeof(Row) == 12 && sizeof(Point) == 4 ? 1 : -1];

// Scopes: a namespace's alias is its member; a block's ends with the block; a class's is a
// member with the access of its section.
namespace space { using U = unsigned char; }
space::U narrow;
char narrow_size[sizeof(narrow) == 1 ? 1 : -1];
int block() {
  using L = long;
  return sizeof(L);
}
L outside;
// CHECK: alias-declarations.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "L" is undefined
class Holder {
  using Hidden = int;
public:
  using Shown = long;
  Hidden value;
};
Holder::Shown shown;
char shown_size[sizeof(shown) == 4 ? 1 : -1];
Holder::Hidden hidden;
// CHECK: alias-declarations.cpp",[[# @LINE - 1]]  Error[Pe265]: type "Holder::Hidden" (declared at line [[# @LINE - 8]]) is inaccessible
