/* The destruction of the elements of an array, last first, and delete[] of an array that new[]
   made with a cookie: the elements destroyed, the block (which starts at the cookie) given back
   to operator delete[] or the class's deallocation function. A null array is none. */
#include "cookie.h"

/* Answers where the array's cookie would be, as delete[] wants it. */
void *__aeabi_vec_dtor(void *array, kvrt_object_routine destructor, size_t size, size_t count) {
  unsigned char *element = (unsigned char *)array + size * count;
  while (count--) {
    element -= size;
    destructor(element);
  }
  return COOKIE_OF(array);
}

void *__aeabi_vec_dtor_cookie(void *array, kvrt_object_routine destructor) {
  size_t *cookie;
  if (!array) return 0;
  cookie = COOKIE_OF(array);
  return __aeabi_vec_dtor(array, destructor, cookie[0], cookie[1]);
}

void __aeabi_vec_delete(void *array, kvrt_object_routine destructor) {
  if (!array) return;
  _ZdaPv(__aeabi_vec_dtor_cookie(array, destructor));
}

void __aeabi_vec_delete3(void *array, kvrt_object_routine destructor, void (*deallocate)(void *, size_t)) {
  size_t *cookie;
  if (!array) return;
  cookie = COOKIE_OF(array);
  if (destructor) __aeabi_vec_dtor(array, destructor, cookie[0], cookie[1]);
  deallocate(cookie, cookie[0] * cookie[1] + COOKIE_BYTES);
}

void __aeabi_vec_delete3_nodtor(void *array, void (*deallocate)(void *, size_t)) {
  __aeabi_vec_delete3(array, 0, deallocate);
}
