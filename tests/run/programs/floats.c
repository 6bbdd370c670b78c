/* Single-precision floating point through the runtime library: the four operations,
   compares, and conversions to and from integers (truncation toward zero, a 24-bit value exactly). */
#include "harness.h"

volatile float x = 1.5f;
volatile float y = -0.25f;
volatile long wide = -16777215l;
volatile int count = 10;

int main(void) {
  float sum = 0.0f, step = 0.5f;
  int i;
  for (i = 0; i < count; ++i, step *= 0.5f) sum += step;
  printf("%ld %ld %d %d\n", (long)(x * y * 1000.0f), (long)(x / y), (int)(x + y), (int)(x - y - 5.5f));
  printf("%d %d %ld %ld\n", x > y, x * y < y, (long)(float)wide, (long)(sum * 1024.0f));
  printf("%d %u\n", (int)-7.75f, (unsigned int)(float)count * 3);
  return 0;
}
