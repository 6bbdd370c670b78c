// A function declared through a typedef of its type takes no parenthesized initializer (1583):
// the whole group goes, nested brackets with it, and the declarations after it are read. A group
// the source leaves open ends the unit with 65.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

typedef int T();
T peak(1);
// CHECK: parenthesized-routine-initializers.cpp",[[#@LINE-1]]  Error[Pe1583]: unexpected parenthesis after declaration of function "peak" (malformed parameter list or invalid initializer?)
T span(2, (3), [4], {5}), *after;
// CHECK: parenthesized-routine-initializers.cpp",[[#@LINE-1]]  Error[Pe1583]: unexpected parenthesis after declaration of function "span"
int later = 1;
T open(,
// CHECK: parenthesized-routine-initializers.cpp",[[#@LINE-1]]  Error[Pe1583]: unexpected parenthesis after declaration of function "open"
// CHECK: Error[Pe065]: expected a ";"
// CHECK: Errors: 4
