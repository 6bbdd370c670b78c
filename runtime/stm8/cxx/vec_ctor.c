/* The construction of the elements of an array in place: by a constructor of `this` alone,
   by a copy constructor from a second array, each element in turn from the first. The forms
   that also take the destructor have it to destroy the built elements when a constructor
   throws; the library is built without exceptions, so they build like the others. */
#include "cxxrt.h"

void *__aeabi_vec_ctor_nocookie_nodtor(void *array, kvrt_object_routine constructor, size_t size, size_t count) {
  unsigned char *element = (unsigned char *)array;
  for (; count; --count, element += size) constructor(element);
  return array;
}

void __aeabi_vec_cctor_nocookie_nodtor(void *array, void *source, size_t size, size_t count,
                                       kvrt_copy_routine copy) {
  unsigned char *element = (unsigned char *)array;
  unsigned char *from = (unsigned char *)source;
  for (; count; --count, element += size, from += size) copy(element, from);
}

void *__cxa_vec_ctor(void *array, size_t count, size_t size, kvrt_object_routine constructor,
                     kvrt_object_routine destructor) {
  (void)destructor;
  return __aeabi_vec_ctor_nocookie_nodtor(array, constructor, size, count);
}

void __cxa_vec_cctor(void *array, void *source, size_t count, size_t size, kvrt_copy_routine copy,
                     kvrt_object_routine destructor) {
  (void)destructor;
  __aeabi_vec_cctor_nocookie_nodtor(array, source, size, count, copy);
}
