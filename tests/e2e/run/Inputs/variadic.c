#include <stdarg.h>

/* The declared arguments travel in A and ?l0, the extras on the stack after them. */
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

/* A call with no extras at all. */
static int none(int fallback, ...) { return fallback; }

int main(void) {
  char c = 3;
  long m = mix(2, 100, 0x10000L, c, "A");
  /* 100 + 65536 + 3 - 65 + 1 + 2 = 65577; 41 + 10000 */
  return (int)(m - 65536L) + none(10000);
}
