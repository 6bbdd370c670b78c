/* Variable arguments: a function of its own that walks int and long arguments, and the
   harness's printf with every conversion it knows. */
#include "harness.h"

#include <stdarg.h>

static long sum_longs(int count, ...) {
  va_list args;
  long total = 0;
  va_start(args, count);
  while (count-- > 0) total += va_arg(args, long);
  va_end(args);
  return total;
}

static int average(int count, ...) {
  va_list args;
  int total = 0, i;
  va_start(args, count);
  for (i = 0; i < count; ++i) total += va_arg(args, int);
  va_end(args);
  return total / count;
}

int main(void) {
  printf("%ld %d\n", sum_longs(3, 100000l, -5l, 7l), average(4, 10, 20, 30, 41));
  printf("[%c%c] [%s] %d %u %x %X\n", 'o', 'k', "text", -32767 - 1, 65535u, 0xabcdu, 0xC0FFEEul);
  printf("%ld %lu %lx %lX %%\n", -2147483647l - 1, 4294967295ul, 0xdeadbeeful, 0x1234ABCDul);
  return 0;
}
