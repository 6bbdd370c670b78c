// A virtual base's initializer with temporaries: the complete-object constructor builds the
// base from a copy of the initializer, whose temporaries end right after it.
#include "counted-lock.h"
lock acquire(int v);
int seen(const lock& l) { return l.get(); }
struct shared : virtual lock {
  shared() : lock(seen(acquire(6))) {}
};
struct by_call : virtual lock {
  by_call() : lock(acquire(7)) {}
};
shared made_shared;
by_call made_by_call;
