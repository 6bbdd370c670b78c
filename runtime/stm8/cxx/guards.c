/* The guards of function-local statics that the compiler tests through calls
   (--guard_calls): bit 0 of the guard says the static is built, bit 8 that its construction is
   under way. The target runs one thread, so a second entry while the static is being built is
   its own initialisation calling itself again: that can never finish, and aborts. The guard
   is a 32-bit integer; the compiler tests bit 0 in the value, wherever the byte order puts it. */
#include "cxxrt.h"

#define GUARD_DONE 0x1ul
#define GUARD_UNDER_WAY 0x100ul

int __cxa_guard_acquire(unsigned long *guard) {
  if (*guard & GUARD_DONE) return 0;
  if (*guard & GUARD_UNDER_WAY) abort();
  *guard |= GUARD_UNDER_WAY;
  return 1;
}

void __cxa_guard_release(unsigned long *guard) { *guard = GUARD_DONE; }

/* The construction ended by an exception: the next entry tries again. */
void __cxa_guard_abort(unsigned long *guard) { *guard = 0; }
