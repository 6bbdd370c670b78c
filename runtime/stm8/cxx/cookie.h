/* The array cookie: the element size and the count in the two words in front of an array that
   new[] made and delete[] must destroy, the count nearer the array. */
#ifndef KVRT_COOKIE_H
#define KVRT_COOKIE_H

#include "cxxrt.h"

#define COOKIE_BYTES (2u * sizeof(size_t))

#define COOKIE_OF(array) ((size_t *)((unsigned char *)(array)-COOKIE_BYTES))

#endif
