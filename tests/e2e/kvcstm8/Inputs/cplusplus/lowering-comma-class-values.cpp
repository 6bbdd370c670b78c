// A comma whose value is a class temporary or call, bound to a reference or copied.
#include "counted-lock.h"
lock acquire(int v);
struct plain {
  int a;
  plain(int x) : a(x) {}
  plain(const plain& o) : a(o.a) {}
};
plain made(int x);
int seen(const lock& l) { return l.get(); }
int looked(const plain& p) { return p.a; }
int bound(int k) { return seen((k++, acquire(k))); }
int bound_plain(int k) { return looked((k++, made(k))); }
int copied(int k) {
  lock l = (k++, acquire(k));
  return l.get();
}
