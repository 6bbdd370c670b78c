/* The array cookie: the element size and the count in the two words in front of an array that
   new[] made and delete[] must destroy, the count nearer the array. */
#ifndef KVRT_COOKIE_H
#define KVRT_COOKIE_H

#include "cxxrt.h"

#define COOKIE_BYTES (2u * sizeof(size_t))

#define COOKIE_OF(array) ((size_t *)((unsigned char *)(array)-COOKIE_BYTES))

/* The bytes of `count` elements of `size` and `extra` more, the address space's last when the
   sum passes it. */
size_t __kvrt_array_bytes(size_t size, size_t count, size_t extra);
/* Writes the cookie at the block's start (a null block has none) and answers the array. */
void *__kvrt_after_cookie(void *block, size_t size, size_t count);

#endif
