#include "counted-lock.h"
struct part {
  int b;
  part(int v) : b(v) { }
};
struct holder : part {
  int v;
  lock kept;
  holder(int a) : part(lock(a).get()), v(lock(a + 1).get()), kept(lock(a + 2).get()) { }
};
int made(int a) {
  holder h(a);
  return h.v;
}
#ifdef REFERENCE_MEMBER
struct viewer {
  const lock& seen;
  viewer(int a) : seen(lock(a)) { }
};
viewer* view(int a) { return new viewer(a); }
#endif
#ifdef FUNCTION_TRY
int failures;
struct guarded {
  lock first;
  int v;
  guarded(int a) try : first(lock(a).get()), v(lock(a + 1).get()) { } catch (...) { failures++; }
};
int made_guarded(int a) {
  guarded g(a);
  return g.v;
}
#endif
