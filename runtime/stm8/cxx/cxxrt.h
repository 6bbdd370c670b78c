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

/* The first-fit heap in the ".heap" section: null when no free block is large enough. */
void *__heap_allocate(size_t size);
void __heap_release(void *block);

void *_Znat(size_t size);
void _ZdaPv(void *block);

#endif
