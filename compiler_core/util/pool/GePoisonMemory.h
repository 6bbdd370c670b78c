// Marks the memory of a pooled object that was given back as unusable in the sanitized build,
// so that a use after release is reported there; in other builds the calls vanish.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GE_POISON_MEMORY 1
#endif

inline void GePoison(void* object, size_t size) {
#ifdef GE_POISON_MEMORY
  ASAN_POISON_MEMORY_REGION(object, size);
#else
  (void)object;
  (void)size;
#endif
}

inline void GeUnpoison(void* object, size_t size) {
#ifdef GE_POISON_MEMORY
  ASAN_UNPOISON_MEMORY_REGION(object, size);
#else
  (void)object;
  (void)size;
#endif
}

// The free-list link a given-back object holds in its first word, read while the rest of the
// object stays poisoned.
inline void* GeReadFreeLink(void* object) {
  GeUnpoison(object, sizeof(void*));
  void* next = *static_cast<void**>(object);
  GePoison(object, sizeof(void*));
  return next;
}

// Gives an object back: its first word links to the next free object, then all of it is poisoned.
inline void GeWriteFreeLink(void* object, size_t size, void* next) {
  GeUnpoison(object, sizeof(void*));
  *static_cast<void**>(object) = next;
  GePoison(object, size);
}
