/* A Whetstone-like kernel: the classic modules of single-precision work (simple variables,
   array elements, an array through a parameter, conditional jumps, integer arithmetic,
   procedure calls, and polynomial stand-ins for the library's trigonometric and
   exponential functions), all through the runtime library's floating point. The results
   are printed scaled to integers, coarsely enough that rounding differences in the last
   bit of a correct library do not show. */
#include "harness.h"

#include <stdint.h>

#define LOOPS 4

static float e1[4];
static float t = 0.499975f, t1 = 0.50025f, t2 = 2.0f;
static int16_t j, k, l;

static float sine(float x) {
  float x2 = x * x;
  return x * (1.0f - x2 / 6.0f * (1.0f - x2 / 20.0f * (1.0f - x2 / 42.0f)));
}

static float cosine(float x) {
  float x2 = x * x;
  return 1.0f - x2 / 2.0f * (1.0f - x2 / 12.0f * (1.0f - x2 / 30.0f));
}

static float root(float x) {
  float guess = x > 1.0f ? x / 2.0f : 1.0f;
  uint8_t i;
  for (i = 0; i < 6; ++i) guess = 0.5f * (guess + x / guess);
  return guess;
}

static void module_3(float *e) {
  uint8_t i;
  for (i = 0; i < 6; ++i) {
    e[0] = (e[0] + e[1] + e[2] - e[3]) * t;
    e[1] = (e[0] + e[1] - e[2] + e[3]) * t;
    e[2] = (e[0] - e[1] + e[2] + e[3]) * t;
    e[3] = (-e[0] + e[1] + e[2] + e[3]) / t2;
  }
}

static void module_8(float x, float y, float *z) {
  x = t * (x + y);
  y = t * (x + y);
  *z = (x + y) / t2;
}

int main(void) {
  float x1 = 1.0f, x2 = -1.0f, x3 = -1.0f, x4 = -1.0f, x, y, z;
  int16_t loop, i;
  for (loop = 0; loop < LOOPS; ++loop) {
    for (i = 0; i < 12; ++i) {
      x1 = (x1 + x2 + x3 - x4) * t;
      x2 = (x1 + x2 - x3 + x4) * t;
      x3 = (x1 - x2 + x3 + x4) * t;
      x4 = (-x1 + x2 + x3 + x4) * t;
    }
    e1[0] = 1.0f;
    e1[1] = e1[2] = e1[3] = -1.0f;
    for (i = 0; i < 14; ++i) module_3(e1);
    j = 1;
    for (i = 0; i < 34; ++i) {
      j = j == 1 ? 2 : 3;
      j = j > 2 ? 0 : 1;
      j = j < 1 ? 1 : 0;
    }
    j = 1;
    k = 2;
    l = 3;
    for (i = 0; i < 42; ++i) {
      j = (int16_t)(j * (k - j) * (l - k));
      k = (int16_t)(l * k - (l - j) * k);
      l = (int16_t)((l - k) * (k + j));
      e1[l - 2 & 3] = (float)(j + k + l);
      e1[k - 2 & 3] = (float)(j * k * l);
    }
    x = y = 0.5f;
    for (i = 0; i < 10; ++i) {
      x = t * (sine(x) + sine(y)) / (cosine(x + y) + cosine(x - y) - 1.0f);
      y = t * (sine(x) * 0.5f + cosine(y) * 0.5f);
    }
    x = y = z = 1.0f;
    for (i = 0; i < 20; ++i) module_8(x, y, &z);
    x = 0.75f;
    for (i = 0; i < 8; ++i) x = root(x * x + t1 * x * 0.5f);
    x1 += x + y + z;
  }
  printf("%ld %ld %ld %ld\n", (long)(x1 * 1000.0f), (long)(x2 * 1000.0f), (long)(x3 * 1000.0f), (long)(x4 * 1000.0f));
  printf("%ld %ld %d %d %d\n", (long)(e1[0] * 100.0f), (long)(e1[3] * 100.0f), j, k, l);
  return 0;
}
