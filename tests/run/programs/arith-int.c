/* 16-bit int arithmetic, signed and unsigned: division and remainder of negative operands,
   unsigned wrapping, shifts by 0 and by 15, mixed signed and unsigned compares. */
#include "harness.h"

volatile int a = -7;
volatile int b = 2;
volatile int c = 32767;
volatile int m = -32768;
volatile unsigned int u = 65535u;
volatile unsigned int v = 3;
volatile unsigned int w15 = 15;
volatile unsigned int w0 = 0;

int main(void) {
  printf("%d %d %d %d\n", a / b, a % b, -a / b, a / -b);
  printf("%d %d\n", -a % b, a % -b);
  printf("%u %u %u\n", u + 1u, u * v, 0u - v);
  printf("%d %d %d\n", a >> w0, a >> w15, c >> w15);
  printf("%u %x %u\n", u >> w15, 1u << w15, (unsigned)m);
  printf("%d %d\n", m / b, (int)(c % v));
  printf("%d %d\n", a < (int)v, a < v);
  return 0;
}
