/*
 * Temporaries made in a constructor's member initializers end with their own initializer, before
 * the next base or member is built.
 */
#include "counted-lock.h"
struct part {
  int b;
  part(int v) : b(v) { }
};
struct holder : part {
  int v;
  lock kept;
  // For a = 1 the temporaries are built from 1, 2 and 3, never two alive at once.
  holder(int a) : part(lock(a).get()), v(lock(a + 1).get()), kept(lock(a + 2).get()) { }
};
int made(int a) {
  holder h(a);
  return h.v;
}
#ifdef REFERENCE_MEMBER
struct viewer {
  int first;
  const lock& seen;
  // Under C++98 the temporary bound to seen lasts until the constructor exits, so the body can
  // read it and the early return must end it too.
  viewer(int a) : first(a), seen(lock(a)) {
    if (a) return;
    first = seen.get() + 1;
  }
};
viewer* view(int a) { return new viewer(a); }
#ifdef LATER_INITIALIZER
struct watcher {
  const lock& seen;
  int first;
  // seen is declared before first, so it is already bound when first is initialized through it.
  watcher(int a) : seen(lock(a)), first(seen.get()) { }
};
watcher* watch(int a) { return new watcher(a); }
struct chooser {
  const lock& seen;
  chooser(int a) : seen(a ? lock(1) : lock(2)) { }
};
chooser* choose(int a) { return new chooser(a); }
#endif
#endif
#ifdef FUNCTION_TRY
int failures;
struct guarded {
  lock first;
  int v;
  // A constructor's function-try handler rethrows at its end: failures goes up and the caller
  // still gets the exception.
  guarded(int a) try : first(lock(a).get()), v(lock(a + 1).get()) { } catch (...) { failures++; }
};
int made_guarded(int a) {
  guarded g(a);
  return g.v;
}
#endif
