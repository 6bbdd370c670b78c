/* One operator delete, compiled once per usual form under its name NAME: the block goes back
   to the heap (a null pointer is no block). TAG adds the std::nothrow_t parameter of the
   nothrow forms. Each form is a member of its own, so that a program replacing one keeps the
   library's others. */
#include "cxxrt.h"

#if TAG
void NAME(void *block, const void *tag) {
  (void)tag;
  __heap_release(block);
}
#else
void NAME(void *block) { __heap_release(block); }
#endif
