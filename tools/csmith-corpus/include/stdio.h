#ifndef CORPUS_STDIO_H
#define CORPUS_STDIO_H

#include <stddef.h>

#define EOF (-1)

/* C++ units call these as the C library routines they are. */
#ifdef __cplusplus
extern "C" {
#endif
int printf(const char* format, ...);
int sprintf(char* to, const char* format, ...);
int putchar(int c);
int puts(const char* text);
int getchar(void);
#ifdef __cplusplus
}
#endif

#endif
