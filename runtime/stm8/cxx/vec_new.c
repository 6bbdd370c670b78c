/* new[] of an array of class objects: the block from operator new[] (or the class's own
   allocation function), the cookie written when the elements must be destroyed one day, the
   elements built. A size past the address space is no request the heap can meet: it asks for
   the largest block, which fails as a full heap does. */
#include "cookie.h"

void *__aeabi_vec_ctor_nocookie_nodtor(void *array, kvrt_object_routine constructor, size_t size, size_t count);

static size_t array_bytes(size_t size, size_t count, size_t extra) {
  if (count && size > (size_t)(~0u - extra) / count) return ~0u;
  return size * count + extra;
}

/* Writes the cookie at the block's start (a null block has none) and answers the array. */
static void *after_cookie(void *block, size_t size, size_t count) {
  size_t *words = (size_t *)block;
  if (!block) return 0;
  words[0] = size;
  words[1] = count;
  return (unsigned char *)block + COOKIE_BYTES;
}

void *__aeabi_vec_ctor_cookie_nodtor(void *block, kvrt_object_routine constructor, size_t size, size_t count) {
  void *array = after_cookie(block, size, count);
  if (!array) return 0;
  return __aeabi_vec_ctor_nocookie_nodtor(array, constructor, size, count);
}

void *__aeabi_vec_new_cookie_noctor(size_t size, size_t count) {
  return after_cookie(_Znat(array_bytes(size, count, COOKIE_BYTES)), size, count);
}

void *__aeabi_vec_new_nocookie(size_t size, size_t count, kvrt_object_routine constructor) {
  return __aeabi_vec_ctor_nocookie_nodtor(_Znat(array_bytes(size, count, 0)), constructor, size, count);
}

void *__aeabi_vec_new_cookie_nodtor(size_t size, size_t count, kvrt_object_routine constructor) {
  return __aeabi_vec_ctor_cookie_nodtor(_Znat(array_bytes(size, count, COOKIE_BYTES)), constructor, size, count);
}

/* The destructor would destroy the built elements when a constructor throws. */
void *__aeabi_vec_new_cookie(size_t size, size_t count, kvrt_object_routine constructor,
                             kvrt_object_routine destructor) {
  (void)destructor;
  return __aeabi_vec_new_cookie_nodtor(size, count, constructor);
}

/* A class's allocation pair: `padding` is the cookie's size, 0 for none. */
static void *class_array(size_t count, size_t size, size_t padding, kvrt_object_routine constructor,
                         void *block) {
  void *array;
  if (!block) return 0;
  array = padding ? after_cookie(block, size, count) : block;
  return constructor ? __aeabi_vec_ctor_nocookie_nodtor(array, constructor, size, count) : array;
}

void *__cxa_vec_new2(size_t count, size_t size, size_t padding, kvrt_object_routine constructor,
                     kvrt_object_routine destructor, void *(*allocate)(size_t), void (*deallocate)(void *)) {
  (void)destructor;
  (void)deallocate;
  return class_array(count, size, padding, constructor, allocate(array_bytes(size, count, padding)));
}

void *__cxa_vec_new3(size_t count, size_t size, size_t padding, kvrt_object_routine constructor,
                     kvrt_object_routine destructor, void *(*allocate)(size_t),
                     void (*deallocate)(void *, size_t)) {
  (void)destructor;
  (void)deallocate;
  return class_array(count, size, padding, constructor, allocate(array_bytes(size, count, padding)));
}
