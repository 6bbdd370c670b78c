/* peer: none (C++) */
// An address taken and followed at once, `*&`, of a C++ lvalue conditional or comma, read for
// its value: the object the conditional or comma ends in is read, not its place.
#include "harness.h"

int pick(int c, int x, int y) { return *&(c ? x : y); }

int last(int x, int y) { return *&(x, y) + 1; }

int main() {
  int a = 11;
  int b = 22;
  long wide = 70000L;
  long other = 5L;
  printf("%d %d %d\n", pick(1, a, b), pick(0, a, b), last(a, b));
  printf("%ld %ld\n", *&(a ? wide : other), *&(a, other) * 2);
  return 0;
}
