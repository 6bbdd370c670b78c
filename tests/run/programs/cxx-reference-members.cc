/* peer: none (C++) */
// Temporaries bound to the reference members of local aggregates that have destructors
// outlive the full initializer: destroyed after the aggregate, the newest first, at each exit
// of its block; the other temporaries of the initializer end with it. An exception while a
// later element is built destroys the kept ones built before it, and one thrown once the
// aggregate is built destroys the aggregate first.
#include "harness.h"

struct Cell {
  int v;
  Cell(int x) : v(x) {}
  Cell(const Cell& c) : v(c.v + 100) {}
  ~Cell() { printf("-%d", v); }
};
struct Keeper {
  int n;
  ~Keeper() { printf("~K%d", n); }
};
struct Held {
  const Cell& first;
  const Cell& second;
  Keeper k;
  ~Held() { printf("~H%d", first.v + second.v); }
};
struct Plain {
  const Cell& ref;
  int n;
};

int checked(int n) {
  if (n < 0) throw n;
  return n;
}
int value(const Cell& c) { return c.v; }

int held(int k) {
  Held h = {Cell(1), Cell(value(Cell(2)) + 1), {checked(k)}};
  printf("|");
  if (k == 7) return h.first.v + h.second.v;
  printf("b");
  return h.k.n;
}

// Only a member of the aggregate (not the aggregate) has a destructor.
int plain(int k) {
  Plain p = {Cell(20), checked(k)};
  printf("|");
  return p.ref.v + p.n;
}

// Several aggregates in an array, each element's temporaries noted with it; the exception
// comes before the first element is built.
int array(int k) {
  Held a[2] = {{Cell(31), Cell(value(Cell(32))), {checked(k)}}, {Cell(value(Cell(33))), Cell(34), {1}}};
  printf("|");
  return a[1].second.v;
}

// An exception after the aggregate is built, from the block's own code.
void throws_later(int k) {
  Held h = {Cell(41), Cell(42), {k}};
  printf("|");
  checked(-k);
}

// A reference bound to a temporary lives with it; the initializer's others do not.
int bound_reference(int k) {
  const Cell& r = Cell(value(Cell(50)) + k);
  printf("|");
  return r.v;
}

// Leaving the aggregate's block by a jump destroys it, then what it holds, as its end does.
struct Ref {
  const Cell& c;
  ~Ref() { printf("~R%d", c.v); }
};
void jumps(int k) {
  for (int i = 0; i < 3; ++i) {
    Ref r = {Cell(i)};
    if (i == k) break;
    if (i == 0) continue;
    printf(".");
  }
  switch (k) {
    case 1: {
      Ref r = {Cell(8)};
      if (k) break;
      printf("!");
    }
    default:
      break;
  }
  {
    Ref r = {Cell(9)};
    if (k == 1) goto out;
    printf(".");
  }
out:
  printf("|\n");
}

int main() {
  int ks[] = {5, 7, -1};
  for (int i = 0; i < 3; ++i) {
    try {
      printf("held %d\n", held(ks[i]));
    } catch (int e) {
      printf("caught %d\n", e);
    }
  }
  try {
    printf("plain %d\n", plain(3));
    printf("plain %d\n", plain(-3));
  } catch (int e) {
    printf("caught %d\n", e);
  }
  try {
    printf("array %d\n", array(2));
    printf("array %d\n", array(-3));
  } catch (int e) {
    printf("caught %d\n", e);
  }
  try {
    throws_later(4);
  } catch (int e) {
    printf("caught %d\n", e);
  }
  printf("bound %d\n", bound_reference(1));
  jumps(1);
  jumps(2);
  return 0;
}
