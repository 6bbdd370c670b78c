/* peer: none (C++) */
// A default argument that throws while an object declared without an initializer is built by
// its default constructor: the temporaries the defaults made before it are destroyed, the
// object is not, and the objects built before it are.
#include "harness.h"

struct Name {
  int v;
  Name(int x) : v(x) { printf("+%d", v); }
  ~Name() { printf("-%d", v); }
};
int next = 0;
int limit = 100;
int checked(const Name& a) {
  if (next >= limit) throw next;
  return a.v + ++next;
}
struct V {
  int n;
  V(int t = checked(Name(7))) : n(t) { printf("V%d", n); }
  ~V() { printf("~V%d", n); }
};

int two(int allowed) {
  limit = next + allowed;
  V first;
  V second;
  printf("|");
  return second.n;
}

int main() {
  for (int allowed = 2; allowed >= 0; --allowed) {
    try {
      printf("two %d\n", two(allowed));
    } catch (int e) {
      printf("caught %d\n", e);
    }
  }
  return 0;
}
