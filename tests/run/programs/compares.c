/* Compares of every width and signedness, conditional expressions, logical operators and
   their short-circuit evaluation. */
#include "harness.h"

volatile int n = -5;
volatile int p = 3;
volatile unsigned int u = 3;
volatile long l = 70000;
volatile unsigned char c = 200;
volatile signed char s = -1;
volatile unsigned long big = 0xFFFFFFFFul;
static int calls;

static int tick(void) {
  ++calls;
  return 1;
}

int main(void) {
  int r;
  printf("%d%d%d%d%d%d\n", n < p, n > p, n <= -5, n >= -4, n == -5, n != -5);
  /* In n < u the -5 converts to a large unsigned value, so the result is 0; c > s promotes both to
     int and gives 1. */
  printf("%d%d%d%d%d\n", n < u, l > p, c > s, l < 65536l, big > 0);
  printf("%d %d %ld\n", n < 0 ? -n : n, p > 10 ? 1 : p > 2 ? 2 : 3, l > 65535 ? l - 65536 : l);
  printf("%d %d %d %d\n", !n, !!n, n && p, !p || !n);
  /* Only the last term reaches tick, so r is 0 + 1 + 1 = 2 and calls is 1. */
  r = (p > 5 && tick()) + (p < 5 || tick()) + (p < 5 && tick());
  printf("%d %d\n", r, calls);
  return 0;
}
