/* new[] of an array of class objects: the block from operator new[] (or the class's own
   allocation function), the cookie written when the elements must be destroyed one day, the
   elements built. A size past the address space is no request the heap can meet: it asks for
   the largest block, which fails as a full heap does. The forms that also take the destructor,
   for constructors that can throw, are in vec_construct.cpp. */
#include "cookie.h"

void *__aeabi_vec_ctor_nocookie_nodtor(void *array, kvrt_object_routine constructor, size_t size, size_t count);

size_t __kvrt_array_bytes(size_t size, size_t count, size_t extra) {
  if (count && size > (size_t)(~0u - extra) / count) return ~0u;
  return size * count + extra;
}

void *__kvrt_after_cookie(void *block, size_t size, size_t count) {
  size_t *words = (size_t *)block;
  if (!block) return 0;
  words[0] = size;
  words[1] = count;
  return (unsigned char *)block + COOKIE_BYTES;
}

void *__aeabi_vec_ctor_cookie_nodtor(void *block, kvrt_object_routine constructor, size_t size, size_t count) {
  void *array = __kvrt_after_cookie(block, size, count);
  if (!array) return 0;
  return __aeabi_vec_ctor_nocookie_nodtor(array, constructor, size, count);
}

void *__aeabi_vec_new_cookie_noctor(size_t size, size_t count) {
  return __kvrt_after_cookie(_Znat(__kvrt_array_bytes(size, count, COOKIE_BYTES)), size, count);
}

void *__aeabi_vec_new_nocookie(size_t size, size_t count, kvrt_object_routine constructor) {
  return __aeabi_vec_ctor_nocookie_nodtor(_Znat(__kvrt_array_bytes(size, count, 0)), constructor, size, count);
}

void *__aeabi_vec_new_cookie_nodtor(size_t size, size_t count, kvrt_object_routine constructor) {
  return __aeabi_vec_ctor_cookie_nodtor(_Znat(__kvrt_array_bytes(size, count, COOKIE_BYTES)), constructor, size, count);
}
