// Typedef names in a C++ unit: a typedef repeated with the same type is a redeclaration (no
// warning, unlike C); a class's own name given to it again as a typedef name (`typedef struct
// S S;`) is one too; a typedef of another type, or of a name that is not a type, conflicts; an
// unnamed class named by a typedef is known by that name; typedefs of a namespace belong to
// it, and a namespace's typedef of the name closed in between does not hide the file scope's. The run ends at a stop of a later phase; what is checked is which declarations were
// reported, where.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.eec.out 2>&1
// RUN: FileCheck --input-file=%t.eec.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

typedef unsigned char u8;
typedef unsigned char u8;
typedef int count;
typedef long count;
// CHECK: typedefs.cpp",15  Error[Pe256]: invalid redeclaration of type name "count" (declared at line 14)

struct S { u8 a; };
typedef S S;
typedef struct S S;
typedef struct S Alias;
S s;
Alias alias;

typedef struct {
  u8 x;
  u8 y;
} Point;
extern Point where;
extern int where;
// CHECK: typedefs.cpp",30  Error[Pe147]: declaration is incompatible with "Point where" (declared at line 29)

int level;
typedef int level;
// CHECK: typedefs.cpp",34  Error[Pe101]: "level" has already been declared in the current scope (at line 33)

namespace io {
typedef u8 port;
typedef u8 port;
port control;
}

namespace wide { typedef long count; }
typedef char count;
// CHECK: typedefs.cpp",[[# @LINE - 1]]  Error[Pe256]: invalid redeclaration of type name "count" (declared at line 14)
