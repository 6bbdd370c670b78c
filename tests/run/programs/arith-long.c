/* 32-bit long arithmetic, signed and unsigned: division and remainder of negative operands,
   unsigned wrapping, shifts by 0 and by 31, promotions of int and unsigned int to long. */
#include "harness.h"

volatile long la = -100000l;
volatile long lb = 7;
volatile unsigned long ua = 4294967295ul;
volatile unsigned long ub = 10;
volatile unsigned char w31 = 31;
volatile unsigned char w0 = 0;
volatile int ai = -300;
volatile unsigned int ui = 65535u;

int main(void) {
  printf("%ld %ld %ld %ld\n", la / lb, la % lb, la / -lb, -la % lb);
  printf("%lu %lu %lu\n", ua + 1, ua * ub, ua / ub);
  printf("%ld %ld %lX %lu\n", la >> w0, la >> w31, 1ul << w31, ua >> w31);
  printf("%ld %lX\n", la * lb, (unsigned long)la);
  printf("%ld %ld %ld\n", ai * 1000l, ai + 70000l, ui + 1l);
  return 0;
}
