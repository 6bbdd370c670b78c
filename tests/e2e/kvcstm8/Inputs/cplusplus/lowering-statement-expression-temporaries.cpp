/*
 * Runs statement expressions that call `get` on `lock` temporaries and, under DESTRUCTIBLE, on a
 * named `lock`.
 */
#include "counted-lock.h"

int valued(int a) {
  int r = ({
    int v = lock(a).get();
    v + lock(1).get();
  });
  return r;
}
#ifdef DESTRUCTIBLE
int declared(int a) {
  return ({
    lock held(a);
    held.get();
  });
}
#endif
