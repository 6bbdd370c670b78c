/* peer: none (C++) */
// Brace-built elements of class type with destructors: an exception while a later element is
// built destroys the elements built before it, newest first, each by its own destructor (which
// destroys its members); an element still being built has only its built members destroyed,
// and the elements after the one that throws are not destroyed, even those whose values are
// constants. Arrays and structures of them, with user and implicit destructors.
#include "harness.h"

struct Cell {
  int v;
  Cell(int x) : v(x) {}
  ~Cell() { printf("-C%d", v); }
};
struct Keeper {
  int n;
  ~Keeper() { printf("~K%d", n); }
};
struct Pair {
  int a;
  Keeper k;
  ~Pair() { printf("~P%d", a); }
};
struct Built {
  Cell c;
  Keeper k;
  ~Built() { printf("~B%d", c.v); }
};
struct Implicit {
  Keeper k;
  int x;
};
struct Two {
  Pair first;
  Pair second;
};

int checked(int n) {
  if (n < 0) throw n;
  return n;
}

int pairs(int k) {
  Pair a[3] = {{1, {1}}, {2, {checked(k)}}, {3, {3}}};
  printf("|");
  return a[1].k.n;
}
int first_throws(int k) {
  Pair a[2] = {{checked(k), {1}}, {2, {2}}};
  printf("|");
  return a[0].a;
}
int constructed(int k) {
  Built a[3] = {{Cell(5), {5}}, {Cell(6), {6}}, {Cell(7), {checked(k)}}};
  printf("|");
  return a[2].k.n;
}
int implicit(int k) {
  Implicit a[2] = {{{1}, 1}, {{2}, checked(k)}};
  printf("|");
  return a[1].x;
}
int two(int k) {
  Two t = {{1, {1}}, {checked(k), {2}}};
  printf("|");
  return t.second.a;
}

int main() {
  static int (*const tests[])(int) = {pairs, first_throws, constructed, implicit, two};
  for (int i = 0; i < 5; ++i) {
    for (int k = 4; k >= -4; k -= 8) {
      try {
        printf("%d:", i);
        int r = tests[i](k);
        printf("=%d\n", r);
      } catch (int e) {
        printf(" c%d\n", e);
      }
    }
  }
  return 0;
}
