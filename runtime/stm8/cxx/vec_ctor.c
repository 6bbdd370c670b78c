/* The construction of the elements of an array in place: by a constructor of `this` alone,
   by a copy constructor from a second array, each element in turn from the first. The forms
   that also take the destructor, for constructors that can throw, are in vec_construct.cpp. */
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
