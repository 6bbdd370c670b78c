/* The array constructions that may be left by an exception: the forms given the destructor,
   which the compiler calls when a constructor can throw. What the construction has made is
   undone before the exception goes on: the elements built, the newest first, then the block
   of a new[] given back. Built as C++ with exceptions, apart from the forms without a
   destructor, so that a program whose constructors cannot throw keeps no unwinding. */
extern "C" {
#include "cookie.h"
}

/* The elements from `first` up to `end` and the block they are in (null when the caller gave
   the memory), undone when an exception leaves the construction. */
struct kvrt_vec_construction {
  unsigned char *first;
  unsigned char *end;
  size_t size;
  kvrt_object_routine destructor;
  void *block;
  size_t bytes;
  void (*release)(void *);
  void (*release_sized)(void *, size_t);

  kvrt_vec_construction(void *array, size_t element_size, kvrt_object_routine element_destructor);
  ~kvrt_vec_construction();
};

kvrt_vec_construction::kvrt_vec_construction(void *array, size_t element_size, kvrt_object_routine element_destructor)
    : first((unsigned char *)array), end(first), size(element_size), destructor(element_destructor), block(0), bytes(0),
      release(0), release_sized(0) {}

kvrt_vec_construction::~kvrt_vec_construction() {
  if (destructor)
    while (end != first) {
      end -= size;
      destructor(end);
    }
  if (!block) return;
  if (release_sized)
    release_sized(block, bytes);
  else
    release(block);
}

static void build(kvrt_vec_construction &made, size_t count, kvrt_object_routine constructor) {
  for (; count; --count, made.end += made.size) constructor(made.end);
}

/* Nothing to undo once the construction ends normally. */
static void finished(kvrt_vec_construction &made) {
  made.first = made.end;
  made.block = 0;
}

extern "C" void *__cxa_vec_ctor(void *array, size_t count, size_t size, kvrt_object_routine constructor,
                                kvrt_object_routine destructor) {
  kvrt_vec_construction made(array, size, destructor);
  build(made, count, constructor);
  finished(made);
  return array;
}

extern "C" void __cxa_vec_cctor(void *array, void *source, size_t count, size_t size, kvrt_copy_routine copy,
                                kvrt_object_routine destructor) {
  kvrt_vec_construction made(array, size, destructor);
  unsigned char *from = (unsigned char *)source;
  for (; count; --count, made.end += size, from += size) copy(made.end, from);
  finished(made);
}

/* A new[] by `allocate` for `made`, which has the size, the destructor and how to give the
   block back: the cookie first when `padding` (its size) is not 0, then the elements; null when
   the block is. */
static void *new_array(kvrt_vec_construction &made, void *(*allocate)(size_t), size_t count, size_t padding,
                       kvrt_object_routine constructor) {
  size_t bytes = __kvrt_array_bytes(made.size, count, padding);
  void *block = allocate(bytes);
  void *array;
  if (!block) return 0;
  array = padding ? __kvrt_after_cookie(block, made.size, count) : block;
  if (!constructor) return array;
  made.first = made.end = (unsigned char *)array;
  made.block = block;
  made.bytes = bytes;
  build(made, count, constructor);
  finished(made);
  return array;
}

extern "C" void *__aeabi_vec_new_cookie(size_t size, size_t count, kvrt_object_routine constructor,
                                        kvrt_object_routine destructor) {
  kvrt_vec_construction made(0, size, destructor);
  made.release = _ZdaPv;
  return new_array(made, _Znat, count, COOKIE_BYTES, constructor);
}

extern "C" void *__cxa_vec_new2(size_t count, size_t size, size_t padding, kvrt_object_routine constructor,
                                kvrt_object_routine destructor, void *(*allocate)(size_t),
                                void (*deallocate)(void *)) {
  kvrt_vec_construction made(0, size, destructor);
  made.release = deallocate;
  return new_array(made, allocate, count, padding, constructor);
}

extern "C" void *__cxa_vec_new3(size_t count, size_t size, size_t padding, kvrt_object_routine constructor,
                                kvrt_object_routine destructor, void *(*allocate)(size_t),
                                void (*deallocate)(void *, size_t)) {
  kvrt_vec_construction made(0, size, destructor);
  made.release_sized = deallocate;
  return new_array(made, allocate, count, padding, constructor);
}
