/* The heap under operator new: first fit over the ".heap" section, whose size the link's
   memory map gives. Blocks lie end to end from the section's start; each begins with a word
   holding its size (header included) with bit 0 set while it is in use, sizes being even.
   Free neighbours merge as the search passes them, so a release is a single store. */
#include "cxxrt.h"

#define IN_USE 1u
#define HEADER sizeof(size_t)

/* The section's bounds, from the member that holds the section. */
extern KVRT_NEAR unsigned char *const __heap_bounds[2];
static unsigned char heap_ready;

static size_t *block_at(unsigned char *at) { return (size_t *)at; }

void *__heap_allocate(size_t size) {
  unsigned char *at = __heap_bounds[0];
  unsigned char *const limit = __heap_bounds[1];
  size_t need;
  if ((size_t)(limit - at) < HEADER + 2u || size > (size_t)(limit - at) - HEADER) return 0;
  need = (size + HEADER + 1u) & ~1u;
  if (!heap_ready) {
    *block_at(at) = (size_t)(limit - at) & ~1u;
    heap_ready = 1;
  }
  while ((size_t)(limit - at) >= HEADER + 2u) {
    size_t *header = block_at(at);
    size_t length = *header & ~IN_USE;
    /* A header the program wrote over: never loop on it, nor walk past the heap. */
    if (!length || length > (size_t)(limit - at)) return 0;
    if (!(*header & IN_USE)) {
      unsigned char *next = at + length;
      while ((size_t)(limit - next) >= HEADER + 2u && !(*block_at(next) & IN_USE) && *block_at(next) &&
             *block_at(next) <= (size_t)(limit - next)) {
        length += *block_at(next);
        next = at + length;
      }
      *header = length;
      if (length >= need) {
        /* A rest too small for a header and one byte stays with the block. */
        if (length - need >= HEADER + 2u) {
          *block_at(at + need) = length - need;
          length = need;
        }
        *header = length | IN_USE;
        return at + HEADER;
      }
    }
    at += length;
  }
  return 0;
}

void __heap_release(void *block) {
  if (block) *block_at((unsigned char *)block - HEADER) &= ~IN_USE;
}
