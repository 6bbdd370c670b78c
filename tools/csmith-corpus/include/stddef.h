/* Common definitions of the STM8 target: 16-bit sizes and pointers (size_t is the unsigned
   short that the compiler's sizeof yields). */
#ifndef CORPUS_STDDEF_H
#define CORPUS_STDDEF_H

typedef unsigned short size_t;
typedef short ptrdiff_t;
/* In C++ wchar_t is a keyword and the null pointer constant is a plain 0. */
#ifndef __cplusplus
typedef unsigned short wchar_t;
#define NULL ((void*)0)
#else
#define NULL 0
#endif
#define offsetof(type, member) ((size_t) & ((type*)0)->member)

#endif
