#include <stdarg.h>

/* The extras lie on the stack past declared arguments in registers (A, X, ?l0). */
static int sum(int count, ...) {
  va_list ap;
  int total = 0;
  va_start(ap, count);
  while (count-- > 0) total += va_arg(ap, int);
  va_end(ap);
  return total;
}

static long mix(char tag, long base, ...) {
  va_list ap, again;
  long value;
  va_start(ap, base);
  va_copy(again, ap);
  value = base + va_arg(ap, long);        /* 0x10000 */
  value += va_arg(ap, int);               /* a char, promoted: 3 */
  value -= *va_arg(ap, const char*);      /* 'A' */
  value += va_arg(again, long) >> 16;     /* the copy starts again: 1 */
  va_end(again);
  va_end(ap);
  return value + tag;
}

int main(void) {
  char c = 3;
  long m = mix(2, 100, 0x10000L, c, "A");
  /* 100 + 65536 + 3 - 65 + 1 + 2 = 65577 */
  return sum(4, 1, 2, 3, 4) * 1000 + (int)(m - 65536L) + sum(0);
}
