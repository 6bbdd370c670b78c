/* peer: none (C++) */
// Casts of class values to references in cast notation. A reference to const holds what its
// declaration would: a class rvalue, a value its class's constructor makes from an int
// constant or an int object (each a temporary destroyed at the end of the full expression),
// or the base part of a derived rvalue. A base class object is taken as the derived object it
// is part of (the base's place in it subtracted); any other lvalue is read as an object of the
// class.
#include "harness.h"

struct Cell {
  int v;
  Cell(int x) : v(x) { printf("+%d", v); }
  ~Cell() { printf("-%d", v); }
};

struct Left {
  int l;
};
struct Right {
  int r;
};
struct Both : Left, Right {
  int both;
};

int value(const Cell& c) {
  printf("|%d", c.v);
  return c.v;
}

Both make(int n) {
  Both b;
  b.l = n;
  b.r = n + 1;
  b.both = n + 2;
  return b;
}

int main() {
  int n = 13;
  int sum = value((const Cell&)Cell(11));
  sum += value((const Cell&)12);
  sum += value((const Cell&)n);
  printf(" %d\n", sum);
  Both both = make(20);
  Right& right = both;
  Both& whole = (Both&)right;
  printf("%d %d %d\n", whole.both, &whole == &both, ((const Right&)make(30)).r);
  printf("%d\n", ((Cell&)n).v);
  return 0;
}
