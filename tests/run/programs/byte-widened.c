/* Bytes widened to int and multiplied, divided and taken the remainder of: whole 16-bit
   products and quotients of unsigned bytes, signed quotients and remainders as int and
   narrowed back to a byte, -128 / -1 among them (128 as int, -128 narrowed); operands passed
   in registers, read from memory, and the same operand twice. */
#include "harness.h"

static unsigned short sum;
static void mix(unsigned short v) { sum = (unsigned short)(sum * 31u + v); }

volatile unsigned char ua, ub;
volatile signed char sa, sb;
signed char sq, sr;

unsigned int product(unsigned char a, unsigned char b) { return (unsigned int)a * b; }
unsigned int square(unsigned char a) { return (unsigned int)a * a; }
unsigned int product_plus(unsigned char a, unsigned char b, unsigned int c) { return a * b + c; }
unsigned int unsigned_quotient(unsigned char a, unsigned char b) { return a / b; }
int quotient(signed char a, signed char b) { return a / b; }
int remainder_of(signed char a, signed char b) { return a % b; }
signed char narrow_quotient(signed char a, signed char b) { return (signed char)(a / b); }
signed char narrow_remainder(signed char a, signed char b) { return (signed char)(a % b); }

static const signed char divisors[] = {1, -1, 2, -2, 3, -3, 7, -7, 10, -10, 64, -64, 100, -100, 127, -127, -128, 5};

int main(void) {
  unsigned int i, j, k;
  int a;
  for (i = 0; i < 256; ++i)
    for (j = 0; j < 256; j += 5) {
      mix(product((unsigned char)i, (unsigned char)j));
      unsigned char x, y;
      ua = (unsigned char)i;
      ub = (unsigned char)j;
      x = ua;
      y = ub;
      mix((unsigned int)x * y);
      mix(product_plus(y, x, i));
      mix(unsigned_quotient(x, (unsigned char)(y | 1)));
    }
  for (i = 0; i < 256; ++i) mix(square((unsigned char)i));
  printf("products %u\n", sum);
  sum = 0;
  for (a = -128; a < 128; ++a)
    for (k = 0; k < sizeof divisors; ++k) {
      const signed char d = divisors[k];
      mix((unsigned short)quotient((signed char)a, d));
      mix((unsigned short)remainder_of((signed char)a, d));
      mix((unsigned char)narrow_quotient((signed char)a, d));
      mix((unsigned char)narrow_remainder((signed char)a, d));
      signed char x, y;
      sa = (signed char)a;
      sb = d;
      x = sa;
      y = sb;
      mix((unsigned short)(x / y));
      if (x != 0) mix((unsigned short)(y % x));
      sq = (signed char)(x / y);
      sr = (signed char)(x % y);
      mix((unsigned char)(sq + sr));
    }
  printf("quotients %u\n", sum);
  printf("%d %d %d %d\n", quotient(-128, -1), narrow_quotient(-128, -1), remainder_of(-128, -1), remainder_of(-7, 2));
  return 0;
}
