/* peer: none (C++) */
// A local object returned by name after a braced list built its members, which have
// constructors and destructors: it is built where the caller's result goes, and the caller
// destroys its members once.
#include "harness.h"

static int destroyed;

struct Part {
  int v;
  Part(int x) : v(x) {}
  ~Part() { ++destroyed; }
};
struct Pair {
  Part first;
  Part second;
};

Pair Build(int x) {
  Pair pair = {x, x + 1};
  pair.second.v += 10;
  return pair;
}

int main() {
  {
    Pair built = Build(5);
    destroyed = 0;
    printf("build %d %d\n", built.first.v, built.second.v);
  }
  printf("destroyed %d\n", destroyed);
  return 0;
}
