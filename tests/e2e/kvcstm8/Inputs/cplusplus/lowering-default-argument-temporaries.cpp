/*
 * Temporaries in default arguments are built anew by each call that omits the argument and end
 * with the calling full expression.
 */
#include "counted-lock.h"
struct user {
  int v;
  user(int a, int b = lock(7).get()) : v(a + b) { }
  ~user() { balance -= v; }
  int get() const { return v; }
};
void show(const lock& shown = lock(0));
int step(int v = lock(5).get());

void shown() { show(); }
int stepped_if(int a) { return a && step(); }
int built(int a) { return user(a).get(); }
