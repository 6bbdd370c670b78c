/* peer: none (C++) */
// GNU statement expressions whose value is a class object that copies bitwise and has no
// destructor, while the statement that yields it has a temporary to destroy, or the block a
// temporary bound to its reference: the value outlives them, and they die before the value is
// used (passed by value, a member read, an assignment's source, an arm of a conditional).
#include "harness.h"

struct Note {
  int v;
  Note(int x) : v(x) { printf("+%d", v); }
  ~Note() { printf("-%d", v); }
};

struct Pair {
  int a;
  int b;
};

struct Box {
  int v;
  Box(int x) : v(x) {}
};

Pair pair(const Note& n) {
  printf("p");
  Pair p = {n.v, n.v * 2};
  return p;
}

Box box(const Note& n) {
  printf("b");
  return Box(n.v + 1);
}

int sum(Pair p) {
  printf("s");
  return p.a + p.b;
}

int open(Box b) {
  printf("o");
  return b.v;
}

int main() {
  int n = 3;
  printf(" %d\n", sum(({ pair(Note(n)); })));
  printf(" %d\n", open(({ box(Note(n)); })));
  printf(" %d\n", ({ pair(Note(n + 1)); }).b);
  Pair q = {0, 0};
  q = ({ pair(Note(5)); });
  printf(" %d %d\n", q.a, q.b);
  n = (n ? ({ pair(Note(6)); }) : pair(Note(7))).b;
  printf(" %d\n", n);
  printf(" %d\n", ({
           const Note& r = Note(8);
           pair(r);
         }).b);
  return 0;
}
