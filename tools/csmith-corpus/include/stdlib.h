#ifndef CORPUS_STDLIB_H
#define CORPUS_STDLIB_H

#include <stddef.h>

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

/* C++ units call these as the C library routines they are. */
#ifdef __cplusplus
extern "C" {
#endif
void abort(void);
void exit(int status);
int abs(int value);
long labs(long value);
int atoi(const char* text);
void* malloc(size_t size);
void free(void* block);
#ifdef __cplusplus
}
#endif

#endif
