/* One operator new of the nothrow forms, which answer null for a full heap, compiled once per
   form (ARRAY 0 for new, 1 for new[]); the std::nothrow object that selects them
   comes with the plain form. */
#include "cxxrt.h"

struct nothrow_t {
  char unused;
};

void *_ZnwtRKSt9nothrow_t(size_t size, const struct nothrow_t *tag);

#if ARRAY
void *_ZnatRKSt9nothrow_t(size_t size, const struct nothrow_t *tag) { return _ZnwtRKSt9nothrow_t(size, tag); }
#else
const struct nothrow_t _ZSt7nothrow = {0};

void *_ZnwtRKSt9nothrow_t(size_t size, const struct nothrow_t *tag) {
  (void)tag;
  return __heap_allocate(size ? size : 1u);
}
#endif
