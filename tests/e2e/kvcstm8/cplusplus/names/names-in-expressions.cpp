// Names in C++ expressions: names qualified by a namespace (or the global scope) find what the
// namespace declares, a name it does not declare is 135 naming the namespace, and a const
// variable with a constant initializer stands for its value where a constant is required
// (array bounds fold through it), while one whose value is not known there is 259. The unit
// has errors, so it is not lowered and ends after the front end with these messages.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

namespace N {
int x;
namespace M {
const int k = 4;
}
}  // namespace N
int early = N::missing;
// CHECK: names-in-expressions.cpp",[[# @LINE - 1]]  Error[Pe135]: namespace "N" has no member "missing"
namespace N {
int f(int a) { return a; }
}
int x;
const int n = 3;
const long twice = n * 2L;

int a[n];
int b[N::M::k + twice];
int a_has_three[sizeof a == 3 * sizeof(int) ? 1 : -1];
int b_has_ten[sizeof b == 10 * sizeof(int) ? 1 : -1];

int g(int y) {
  const int local = 5;
  int d[local];
  const int unknown = N::f(y);
  int e[unknown];
  // CHECK: names-in-expressions.cpp",[[# @LINE - 1]]  Error[Pe259]: constant value is not known
  d[0] = sizeof e;
  return N::x + ::x + N::f(2) + N::M::k + d[0] + N::M::absent;
  // CHECK: names-in-expressions.cpp",[[# @LINE - 1]]  Error[Pe135]: namespace "N::M" has no member "absent"
}
