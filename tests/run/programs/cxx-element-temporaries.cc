/* peer: none (C++) */
// Brace-built elements with destructors whose members keep temporaries (reference members
// bound to them) or whose initializers made temporaries that end with the whole initializer:
// an exception while a later element is built destroys what that element built, then each
// element built before it by its destructor followed by the temporaries its initializer made,
// the newest first.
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
struct Held {
  const Cell& c;
  Keeper k;
  ~Held() { printf("~H%d", c.v); }
};
struct Reversed {
  Keeper k;
  const Cell& c;
  ~Reversed() { printf("~R%d", c.v); }
};
struct Counted {
  const Cell& c;
  int n;
  ~Counted() { printf("~N%d", n); }
};

int checked(int n) {
  if (n < 0) throw n;
  return n;
}
int value(const Cell& c) { return c.v; }

int held(int k) {
  Held a[2] = {{Cell(1), {1}}, {Cell(2), {checked(k)}}};
  printf("|");
  return a[1].k.n;
}
int reversed(int k) {
  Reversed a[2] = {{{1}, Cell(1)}, {{checked(k)}, Cell(2)}};
  printf("|");
  return a[1].k.n;
}
int counted(int k) {
  Counted a[3] = {{Cell(1), value(Cell(5))}, {Cell(2), value(Cell(6))}, {Cell(3), checked(k)}};
  printf("|");
  return a[2].n;
}

int main() {
  static int (*const tests[])(int) = {held, reversed, counted};
  for (int i = 0; i < 3; ++i) {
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
