/* peer: none (C++) */
// A temporary bound to a reference member in a constructor's initializer list lives until the
// constructor ends. It is built among the bases and members: an exception from a later
// initializer, or from the body, destroys it at its place among them (the later ones first, the
// earlier ones after it); the body's exits destroy it, before the object is used. Its
// initializer's other temporaries end with the initializer.
#include "harness.h"

int checked(int n) {
  if (n < 0) throw n;
  return n;
}

struct Cell {
  int v;
  Cell(int x) : v(checked(x)) { printf("+%d", v); }
  ~Cell() { printf("-%d", v); }
};

struct Holder {
  Cell first;
  const Cell& r;
  Cell after;
  int n;
  Cell last;
  Holder(int a, int b, int c);
  ~Holder() { printf("~H"); }
};

// a, b, c: the later member, the int member and the body throw when negative.
Holder::Holder(int a, int b, int c) : first(1), r(Cell(5)), after(a), n(checked(b)), last(8) {
  Cell local(3);
  checked(c);
  if (c == 9) return;
  printf("|%d", r.v + n);
}

// Two reference members each keep their temporary; the second's own construction throws.
struct Pair {
  const Cell& x;
  Cell mid;
  const Cell& y;
  Pair(int k) : x(Cell(11)), mid(12), y(Cell(k)) { printf("|%d", x.v + y.v); }
};

int value(const Cell& c) { return c.v; }

// The kept temporary is built by a function of another temporary, which the initializer's end
// destroys; a later member's exception destroys the kept one.
struct Derived {
  const Cell& r;
  Cell later;
  Derived(int k) : r(Cell(value(Cell(30)) + 1)), later(k) { printf("|%d", r.v); }
};

void derived(int k) {
  try {
    Derived d(k);
    printf("|b");
  } catch (int e) {
    printf("|c%d", e);
  }
  printf("\n");
}

void build(int a, int b, int c) {
  try {
    Holder h(a, b, c);
    printf("|b");
  } catch (int e) {
    printf("|c%d", e);
  }
  printf("\n");
}

void pair(int k) {
  try {
    Pair p(k);
    printf("|b");
  } catch (int e) {
    printf("|c%d", e);
  }
  printf("\n");
}

int main() {
  build(7, 2, 4);
  build(9, 2, 9);
  build(-6, 2, 4);
  build(7, -2, 4);
  build(7, 2, -4);
  pair(13);
  pair(-13);
  derived(23);
  derived(-23);
  return 0;
}
