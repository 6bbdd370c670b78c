#ifndef CORPUS_STDIO_H
#define CORPUS_STDIO_H

#include <stddef.h>

#define EOF (-1)

int printf(const char* format, ...);
int sprintf(char* to, const char* format, ...);
int putchar(int c);
int puts(const char* text);
int getchar(void);

#endif
