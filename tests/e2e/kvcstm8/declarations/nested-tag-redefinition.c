// A structure defined again inside its own body is a second definition (247), in C and in C++,
// and the run goes on; before, the inner body completed the outer type from within, and a body
// left open after it recursed without end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.c 2>&1
// RUN: FileCheck --input-file=%t.c --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.cpp 2>&1
// RUN: FileCheck --input-file=%t.cpp --check-prefix=CPP --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DOPEN %s > %t.open 2>&1
// RUN: FileCheck --input-file=%t.open --check-prefix=OPEN --implicit-check-not="Internal error" %s

#ifndef OPEN
struct flags {
  struct flags { int ready; } inner;
// CHECK: nested-tag-redefinition.c",[[# @LINE - 1]]  Error[Pe247]: struct "flags" has already been defined (at line [[# @LINE - 2]])
// CPP:   nested-tag-redefinition.c",[[# @LINE - 2]]  Error[Pe247]: class "flags" has already been defined (at line [[# @LINE - 3]])
  int busy;
};
struct flags f;
int busy(void) { return f.busy; }
#else
struct page {
struct page {
  int size;
};
int after;
// OPEN: nested-tag-redefinition.c",[[# @LINE - 4]]  Error[Pe247]: struct "page" has already been defined (at line [[# @LINE - 5]])
// OPEN: Errors:
#endif
