/* peer: none (C++) */
// A default argument's temporaries when the object is built by its default constructor with
// no initializer written: made for each construction, destroyed at the end of it (before the
// next element of an array, before the body goes on), for locals, arrays, members, statics
// and namespace-scope objects.
#include "harness.h"

struct Name {
  int v;
  Name(int x) : v(x) { printf("+%d", v); }
  ~Name() { printf("-%d", v); }
};
int next = 0;
int ticket() { return ++next; }

struct W {
  int n;
  W(const Name& a = Name(4), int t = ticket()) : n(a.v * 10 + t) { printf("W%d", n); }
  ~W() { printf("~W%d", n); }
};
struct Holder {
  W w;
  int k;
  Holder() : k(1) { printf("H"); }
};

W global_w;

int local() {
  W w;
  printf("|");
  return w.n;
}

int array() {
  W a[2];
  printf("|");
  return a[0].n + a[1].n;
}

int member() {
  Holder h;
  printf("|");
  return h.w.n;
}

int local_static() {
  static W s;
  return s.n;
}

int main() {
  printf("\nlocal %d\n", local());
  printf("array %d\n", array());
  printf("member %d\n", member());
  printf("static %d", local_static());
  printf(" %d\n", local_static());
  printf("global %d\n", global_w.n);
  return 0;
}
