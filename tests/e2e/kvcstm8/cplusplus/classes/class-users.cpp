// Routine types returning a class, and arrays of a class, copied in a C++ unit (parameters
// stripped of their qualifiers, an array completed by a later declaration): the class is
// complete and no template, so nothing more is recorded about it and the unit goes on. The
// error at the end stops the run before the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not="Internal error" %s

struct Point { int x; int y; };
Point at(const int index);
Point between(const Point &a, const int weight, const Point &b);
extern Point path[];
Point path[3];
int stop = undeclared;
// CHECK: class-users.cpp",13  Error[Pe020]: identifier "undeclared" is undefined
