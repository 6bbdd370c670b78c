/* peer: none (C++) */
// Functions that return a value and hold a try block, or that let an exception pass: the
// value comes from the try block, from a handler, or after the handler, in each width the
// convention returns (char, int, long, pointer, a structure); a value-returning function
// between the thrower and the handler destroys its local and returns nothing.
#include "harness.h"

struct Noisy {
  int id;
  Noisy(int i) : id(i) {}
  ~Noisy() { printf("drop %d\n", id); }
};

int thrower(int v) {
  if (v < 0) throw v;
  return v * 2;
}

int guarded(int v) {
  try {
    return thrower(v) + 1;
  } catch (int e) {
    return e - 100;
  }
}

long after(int v) {
  long result = 100000;
  try {
    result += thrower(v);
  } catch (int e) {
    result = e;
  }
  return result * 3;
}

int passing(int v) {
  Noisy n(v);
  int twice = thrower(v);
  return twice + 1;
}

char outer(int v) {
  try {
    return char('a' + passing(v));
  } catch (int e) {
    return 'x';
  }
}

struct Pair {
  int a, b;
};

Pair pair(int v) {
  Pair p = {1, 2};
  try {
    p.a = thrower(v);
  } catch (int e) {
    p.b = e;
  }
  return p;
}

int cell = 9;

int* pointer(int v) {
  try {
    thrower(v);
    return &cell;
  } catch (int) {
    return 0;
  }
}

int main() {
  printf("guarded %d", guarded(3));
  printf(" %d\n", guarded(-7));
  printf("after %ld", after(4));
  printf(" %ld\n", after(-2));
  printf("outer %c\n", outer(5));
  printf("outer %c\n", outer(-6));
  Pair p = pair(3);
  Pair q = pair(-4);
  printf("pair %d %d %d %d\n", p.a, p.b, q.a, q.b);
  printf("pointer %d", pointer(1) == &cell);
  printf(" %d\n", pointer(-1) == 0);
  return 0;
}
