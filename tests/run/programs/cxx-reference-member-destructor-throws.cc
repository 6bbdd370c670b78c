/* peer: none (C++) */
// The temporaries reference members keep are destroyed when the constructor ends, the newest
// first. If one's destructor throws there, it is not destroyed again: the members and the older
// kept temporaries are, each at its place in construction order. (Two-member row: what the host's
// C++ compiler prints. Three-member row: that compiler leaves m3 and m2, built after the
// throwing temporary, undestroyed; the row expects every member built destroyed.)
#include "harness.h"

struct Cell {
  int v;
  Cell(int x) : v(x) { printf("+%d", v); }
  ~Cell() {
    printf("-%d", v);
    if (v == 3) throw v;
  }
};

struct Pair {
  const Cell& x;
  Cell mid;
  const Cell& y;
  Pair(int k) : x(Cell(1)), mid(2), y(Cell(k)) {}
};

struct Tri {
  const Cell& a;
  Cell m1;
  const Cell& b;
  Cell m2;
  const Cell& c;
  Cell m3;
  Tri(int k) : a(Cell(1)), m1(2), b(Cell(k)), m2(4), c(Cell(5)), m3(6) {}
};

template <class T> void build(int k) {
  try {
    T t(k);
    printf("|b");
  } catch (int e) {
    printf("|c%d", e);
  }
  printf("\n");
}

int main() {
  build<Pair>(3);
  build<Pair>(7);
  build<Tri>(3);
  return 0;
}
