/* Single-precision corner values through every form of float code: both operands in registers,
   a constant on either side, a float read through a pointer, compares with their branches and
   against zero, negation, and the conversions to and from integers. Each group's results fold
   into one hash; the expected lines are the host's binary32 answers to the same program. A NaN
   hashes as one value whatever its sign and payload, which C leaves open.
   U32 and S32 are the 32-bit integer types: long here, int on a host whose long is wider. */
#include "harness.h"

#ifndef U32
#define U32 unsigned long
#define S32 long
#endif

union bits {
  U32 u;
  float f;
};

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

/* Zeros, the smallest and largest subnormals, the smallest normal, ordinary values, 2^-24 and
   one third (whose products round), the largest finite values, infinities and a NaN. */
static const U32 corners[] = {0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x00800000, 0x3F800000,
                              0xBFC00000, 0x3FFFFFFF, 0x4B7FFFFF, 0x33800000, 0x3EAAAAAB, 0x7F7FFFFF,
                              0xFF7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000};
/* Values at the edges of the conversions: 2^31 and 2^32 less an ulp, -2^31, the 16-bit limits,
   truncation just below 1 and of a half. */
static const U32 edges[] = {0x4EFFFFFF, 0xCF000000, 0x4F7FFFFF, 0x46FFFE00, 0xC7000000, 0x477FFF00,
                            0x3F7FFFFF, 0xBF7FFFFF, 0x4AFFFFFF, 0xC0200000, 0x00000001, 0x80000000};
static volatile S32 longs[] = {0, 1, -1, 0x7FFFFFFF, -0x7FFFFFFF - 1, 16777217, -16777217, 16777219, 123456789};
static volatile U32 unsigneds[] = {0xFFFFFFFF, 0x80000001, 0xFFFFFF7F, 0x01000001};
static volatile short shorts[] = {-32768, 32767, -1, 0, 12345};
static volatile unsigned short ushorts[] = {65535, 32768, 1};

volatile union bits in[COUNT(corners)];
volatile union bits edge[COUNT(edges)];
union bits kept[COUNT(corners)]; /* read through a pointer, not volatile */

static U32 hash = 2166136261u;

static void mix(U32 value) { hash = (hash ^ value) * 16777619u; }

static void mixf(float f) {
  union bits b;
  b.f = f;
  if (f != f) b.u = 0x7FC00000;
  mix(b.u);
}

static void report(const char *name) {
  printf("%s %X\n", name, hash);
  hash = 2166136261u;
}

static float operand(unsigned char i) { return in[i].f; }

int main(void) {
  unsigned char i, j;
  for (i = 0; i < COUNT(corners); ++i) in[i].u = kept[i].u = corners[i];
  for (i = 0; i < COUNT(edges); ++i) edge[i].u = edges[i];

  for (i = 0; i < COUNT(corners); ++i)
    for (j = 0; j < COUNT(corners); ++j) mixf(operand(i) + operand(j));
  report("add");
  for (i = 0; i < COUNT(corners); ++i)
    for (j = 0; j < COUNT(corners); ++j) mixf(operand(i) - operand(j));
  report("sub");
  for (i = 0; i < COUNT(corners); ++i)
    for (j = 0; j < COUNT(corners); ++j) mixf(operand(i) * operand(j));
  report("mul");
  for (i = 0; i < COUNT(corners); ++i)
    for (j = 0; j < COUNT(corners); ++j) mixf(operand(i) / operand(j));
  report("div");

  /* A constant on either side; the subnormal and the huge constant reach the corners. */
  for (i = 0; i < COUNT(corners); ++i) {
    const float x = operand(i);
    mixf(x + 1.5f), mixf(x - 3.0e38f), mixf(3.0e38f - x), mixf(x * 1e-40f);
    mixf(x * -0.0f), mixf(x / 0.1f), mixf(0.1f / x), mixf(-x);
  }
  report("const");

  /* The read through a pointer first and second. */
  for (i = 0; i < COUNT(corners); ++i)
    for (j = 0; j < COUNT(corners); ++j) {
      const float *p = &kept[j].f;
      const float x = operand(i);
      mixf(*p + x), mixf(x + *p), mixf(x - *p), mixf(*p - x), mixf(*p * x), mixf(x / *p);
    }
  report("mem");

  for (i = 0; i < COUNT(corners); ++i)
    for (j = 0; j < COUNT(corners); ++j) {
      const float a = operand(i), b = operand(j);
      U32 r = 0;
      if (a == b) r |= 1;
      if (a != b) r |= 2;
      if (a < b) r |= 4;
      if (a <= b) r |= 8;
      if (a > b) r |= 16;
      if (a >= b) r |= 32;
      if (!(a < b)) r |= 64;
      if (!(a >= b)) r |= 128;
      /* The same relations as values, and as the test of a loop. */
      r |= (U32)(a < b) << 8;
      r |= (U32)!(a >= b) << 9;
      r |= (U32)(a <= b ? 1 : 0) << 10;
      {
        unsigned char n = 0;
        while (!(a > b) && n < 3) ++n;
        r |= (U32)n << 11;
      }
      mix(r);
    }
  report("cmp");

  for (i = 0; i < COUNT(corners); ++i) {
    const float x = operand(i);
    U32 r = 0;
    if (x == 0.0f) r |= 1;
    if (x != 0.0f) r |= 2;
    if (x < 0.0f) r |= 4;
    if (x >= 0.0f) r |= 8;
    if (x > 0.0f) r |= 16;
    if (x <= 0.0f) r |= 32;
    if (x < 1.5f) r |= 64;
    if (x >= 1.5f) r |= 128;
    if (x == 1.0f) r |= 256;
    if (kept[i].f == 0.0f) r |= 512;
    if (kept[i].f < x) r |= 1024;
    mix(r);
  }
  report("cmpk");

  /* To integers, each value only where the conversion is defined. */
  for (i = 0; i < COUNT(edges) + COUNT(corners); ++i) {
    const float x = i < COUNT(edges) ? edge[i].f : operand(i - COUNT(edges));
    if (x > -2147483904.0f && x < 2147483648.0f) mix((U32)(S32)x);
    if (x > -1.0f && x < 4294967296.0f) mix((U32)x);
    if (x > -32769.0f && x < 32768.0f) mix((U32)(S32)(short)x);
    if (x > -1.0f && x < 65536.0f) mix((unsigned short)x);
  }
  report("toint");

  for (i = 0; i < COUNT(longs); ++i) mixf((float)longs[i]);
  for (i = 0; i < COUNT(unsigneds); ++i) mixf((float)unsigneds[i]);
  for (i = 0; i < COUNT(shorts); ++i) mixf((float)shorts[i]);
  for (i = 0; i < COUNT(ushorts); ++i) mixf((float)ushorts[i]);
  report("tofloat");
  return 0;
}
