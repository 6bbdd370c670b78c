/* Variadic functions through <stdarg.h> (va_start, va_arg with promoted types, va_copy,
   va_end) and variadic macros with __VA_ARGS__, including an empty-looking use and
   stringizing of the arguments. */
#include <stdarg.h>

#define COUNT_ARGS(...) count_ints(sizeof((int[]){ __VA_ARGS__ }) / sizeof(int), __VA_ARGS__)
#define LOG(level, ...) log_line(level, #__VA_ARGS__, __VA_ARGS__)
#define FIRST(first, ...) (first)

static int count_ints(int n, ...)
{
  va_list args, again;
  int total = 0;
  va_start(args, n);
  va_copy(again, args);
  for (int i = 0; i < n; ++i)
    total += va_arg(args, int);
  total += va_arg(again, int);
  va_end(again);
  va_end(args);
  return total;
}

static long log_line(int level, const char *text, ...)
{
  va_list args;
  va_start(args, text);
  long value = va_arg(args, long);
  double promoted = va_arg(args, double); /* a float argument arrives as double */
  int character = va_arg(args, int);      /* a char argument arrives as int */
  va_end(args);
  return level + value + (long)promoted + character + text[0];
}

int main(void)
{
  int n = COUNT_ARGS(1, 2, 3);
  long l = LOG(2, 5L, 1.5f, 'a');
  return n + (int)l + FIRST(4, 5, 6);
}
