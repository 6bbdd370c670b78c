// Unnamed classes whose implicit constructor and destructor are made while their users are
// lowered (before the unit's names are given out) are named by the unit's count of made-up
// names, as are unnamed classes and enumerations the name pass reaches later: "__C" or "__E" and
// the count, shared by both kinds. A member of an unnamed class of a named one is nested in it.
// These stopped on "mangled names of unnamed types".
// RUN: rm -rf %t && mkdir -p %t
// RUN: kvcstm8 --c++ --no_exceptions %s -o %t/u.o > /dev/null
// RUN: llvm-nm %t/u.o > %t/names
// RUN: FileCheck --input-file=%t/names %s
// RUN: kvcstm8 --c++ -Ohz %s -o %t/e.o > /dev/null
// RUN: llvm-nm %t/e.o | FileCheck %s

struct Counted {
  Counted();
  ~Counted();
  int v;
};

struct {
  Counted c;
  int k;
} first;

enum { red, green } colour;

struct {
  Counted c;
} second;

struct Outer {
  struct {
    Counted c;
  } inner;
  int n;
};
Outer outer;

int use() { return first.k + second.c.v + outer.n + colour; }

// CHECK-DAG: W _ZN4__C1C1Ev
// CHECK-DAG: W _ZN4__C1D1Ev
// CHECK-DAG: W _ZN4__C3C1Ev
// CHECK-DAG: W _ZN4__C3D1Ev
// CHECK-DAG: W _ZN5Outer4__C4C1Ev
// CHECK-DAG: W _ZN5OuterC1Ev
// CHECK-DAG: B first
// CHECK-DAG: B second
// CHECK-DAG: B colour
