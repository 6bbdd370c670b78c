/* peer: none (C++) */
// A temporary a local reference keeps, directly or as a reference member of an aggregate
// without a destructor, dies with the reference: break, continue, goto and a switch's break
// out of its block destroy it, as the block's end does.
#include "harness.h"

struct Cell {
  int v;
  Cell(int x) : v(x) {}
  ~Cell() { printf("-%d", v); }
};
struct Plain {
  const Cell& r;
  int n;
};

void loop(int k) {
  for (int i = 0; i < 3; ++i) {
    const Cell& r = Cell(10 + i);
    if (i == k) break;
    if (i == 0) continue;
    printf(".%d", r.v);
  }
  printf("|");
}

void aggregate(int k) {
  for (int i = 0; i < 3; ++i) {
    Plain p = {Cell(20 + i), i};
    if (i == k) break;
    if (i == 0) continue;
    printf(".%d", p.r.v + p.n);
  }
  printf("|");
}

void jump(int k) {
  {
    const Cell& r = Cell(30 + k);
    Plain p = {Cell(40 + k), k};
    if (k == 1) goto out;
    printf(".%d", r.v + p.n);
  }
out:
  printf("o");
}

void cases(int k) {
  switch (k) {
    case 1: {
      const Cell& r = Cell(50);
      if (r.v == 50) break;
      printf("x");
    }
    default: printf("d");
  }
  printf("|");
}

int main() {
  loop(1);
  loop(5);
  printf("\n");
  aggregate(1);
  aggregate(5);
  printf("\n");
  jump(1);
  jump(0);
  printf("\n");
  cases(1);
  cases(2);
  printf("\n");
  return 0;
}
