/* peer: none (C++) */
// Aggregates whose elements are copies of class objects that are not constants: arrays and
// structures, automatic, local static and namespace-scope (initialized when the program
// starts, after the constant initializations of the objects they copy, even of one defined
// below them), with elements copied from variables, references, calls' results and a derived
// object's base part, structures given whole to inner levels whose braces are left out, and an
// element class whose copy constructor runs once per element.
#include "harness.h"

struct P {
  int v;
};
struct Pair {
  P first;
  int n;
  P second;
};
struct Counted {
  int c;
  Counted(int c) : c(c) {}
  Counted(const Counted& other) : c(other.c * 10 + 1) {}
};
struct Holder {
  Counted held;
  P p;
};
struct Wide : P {
  int w;
};

P b = {1}, c = {2};
extern P late;
P from_namespace[] = {b, c, late};
Pair pair_at_namespace = {c, 5, b};
Pair pairs_without_braces[] = {c, 4, b, {1}};
P late = {7};
int calls;

P make(int v) {
  ++calls;
  P made = {v};
  return made;
}

int sum(const P* parts, int count) {
  int total = 0;
  for (int i = 0; i < count; ++i) total = total * 10 + parts[i].v;
  return total;
}

int local_static(int v) {
  P own = {v};
  static P kept[] = {own, b};
  return sum(kept, 2);
}

int main() {
  printf("N%d,%d%d%d,%d%d%d%d ", sum(from_namespace, 3), pair_at_namespace.first.v, pair_at_namespace.n,
         pair_at_namespace.second.v, pairs_without_braces[0].first.v, pairs_without_braces[0].n,
         pairs_without_braces[0].second.v, pairs_without_braces[1].first.v);
  P parts[] = {b, c};
  const P& r = c;
  P* pointer = &b;
  P mixed[4] = {r, *pointer, make(3), {4}};
  printf("A%d,%d:%d ", sum(parts, 2), sum(mixed, 4), calls);
  b.v = 8;
  P again[2] = {b};
  Pair pair = {parts[1], 6, make(9)};
  printf("B%d,%d%d%d ", sum(again, 2), pair.first.v, pair.n, pair.second.v);
  Pair elided[2] = {{b}, c, 3, pair.first};
  printf("E%d%d%d,%d%d%d ", elided[0].first.v, elided[0].n, elided[0].second.v, elided[1].first.v, elided[1].n,
         elided[1].second.v);
  Wide wide;
  wide.v = 5;
  wide.w = -1;
  P sliced[] = {wide, b};
  printf("S%d ", sum(sliced, 2));
  Counted one(4), two(6);
  Holder holders[] = {{one, b}, {two, c}};
  printf("C%d,%d,%d%d ", holders[0].held.c, holders[1].held.c, holders[0].p.v, holders[1].p.v);
  printf("L%d,", local_static(3));
  printf("%d\n", local_static(4));
  return 0;
}
