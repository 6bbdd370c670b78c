/* peer: none (C++) */
// Objects returned by name, of classes whose members have destructors, worked on through
// their members, an array member, a reference, their address and a member function while they
// are built in the caller's object: a local, a global, one on the heap and another routine's
// named object. In the large data model the caller's object is reached through a far pointer
// while the routine's expressions name a near automatic.
#include "harness.h"

static int destroyed;

struct Part {
  int v;
  Part(int x) : v(x) {}
  ~Part() { ++destroyed; }
  void Add(int n) { v += n; }
};
struct Pair {
  Part first;
  Part second;
};
struct Row {
  Part cells[3];
  int count;
};

Pair other = {Part(1), Part(2)};

static void Scale(Pair* pair, int by) {
  pair->first.v *= by;
  pair->second.v *= by;
}

Pair Build(int x) {
  Pair pair = other;
  pair.second.v += x;
  pair.first.Add(x * 10);
  Part& second = pair.second;
  ++second.v;
  Scale(&pair, 2);
  return pair;
}

Pair Twice(int x) {
  Pair pair = Build(x);
  pair.first.v += 1000;
  return pair;
}

Row Fill(int x) {
  Row row = {{Part(x), Part(x + 1), Part(x + 2)}, 3};
  for (int i = 0; i < row.count; ++i) row.cells[i].v *= i + 1;
  return row;
}

Pair global = Build(3);

int main() {
  printf("global %d %d\n", global.first.v, global.second.v);
  destroyed = 0;
  {
    Pair local = Build(5);
    printf("local %d %d %d\n", local.first.v, local.second.v, destroyed);
  }
  printf("destroyed %d\n", destroyed);
  Pair* heap = new Pair(Twice(4));
  printf("heap %d %d %d\n", heap->first.v, heap->second.v, destroyed);
  delete heap;
  printf("destroyed %d\n", destroyed);
  {
    Row row = Fill(7);
    printf("row %d %d %d %d\n", row.cells[0].v, row.cells[1].v, row.cells[2].v, destroyed);
  }
  printf("destroyed %d\n", destroyed);
  return 0;
}
