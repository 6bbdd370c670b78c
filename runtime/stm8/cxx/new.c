/* One operator new of the plain forms, compiled once per form: ARRAY 0 for new, 1 for new[],
   which takes its block from new as the default one does. A full heap aborts: the library is
   built without exceptions, so std::bad_alloc cannot be thrown to the caller. Each form is a
   member of its own, so that a program replacing one keeps the library's other. */
#include "cxxrt.h"

void *_Znwt(size_t size);

#if ARRAY
void *_Znat(size_t size) { return _Znwt(size); }
#else
/* A zero-sized request still gives a block of its own. */
void *_Znwt(size_t size) {
  void *block = __heap_allocate(size ? size : 1u);
  if (!block) abort();
  return block;
}
#endif
