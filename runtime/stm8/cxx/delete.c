/* One operator delete, compiled once per usual form under its name NAME, which passes the
   block to PASS as the default forms do: operator delete gives it back to the heap (a null
   pointer is no block), operator delete[] to operator delete, the nothrow forms to their
   plain form. So a program replacing operator new and operator delete gets back every block
   its operator new handed to new[]. TAG adds the std::nothrow_t parameter of the nothrow
   forms. Each form is a member of its own, so that a program replacing one keeps the
   library's others. */
#include "cxxrt.h"

void PASS(void *block);

#if TAG
void NAME(void *block, const void *tag) {
  (void)tag;
  PASS(block);
}
#else
void NAME(void *block) { PASS(block); }
#endif
