/* What the C++ support routines share: the size type of the target, the routine types the
   lowered C++ code passes, abort, the heap under operator new, and the global new[] and
   delete[]. */
#ifndef KVRT_CXXRT_H
#define KVRT_CXXRT_H

typedef unsigned short size_t;

/* A constructor or destructor of one object, and a copy constructor: the run-time routines
   call them with `this` (and the source) alone. */
typedef void (*kvrt_object_routine)(void *);
typedef void (*kvrt_copy_routine)(void *, void *);

void abort(void);

/* The small data model makes a plain static __tiny, read with 8-bit addresses: an object that
   passes those 256 bytes, or that an assembler member keeps in near memory, is declared near. */
#if __DATA_MODEL__ == __SMALL_DATA_MODEL__
#pragma language=extended
#define KVRT_NEAR __near
#else
#define KVRT_NEAR
#endif

/* The first-fit heap in the ".heap" section: null when no free block is large enough. */
void *__heap_allocate(size_t size);
void __heap_release(void *block);

void *_Znat(size_t size);
void _ZdaPv(void *block);

#endif
