/* What C99 added around statements and names: declarations after statements and in for,
   // comments, __func__, long long, _Pragma, universal character names in identifiers,
   hexadecimal floating constants, mixed-sign integer constants with suffixes, and inline
   struct tags in for-loop declarations. */
#include <stdint.h>
#include <limits.h>

#define DO_PRAGMA(x) _Pragma(#x)

static unsigned long long widen(unsigned long x)
{
  return (unsigned long long)x << 16;
}

static int caf\u00e9 = 3;

int main(void)
{
  const char *name = __func__; // "main"
  int total = name[0] == 'm';
  total += caf\u00e9;
  for (int i = 0, j = 10; i < j; ++i, --j)
    total += j - i;
  long long big = 0x7FFFFFFFLL / 3;
  total += (int)(big > 0);
  int after = total * 2;
  DO_PRAGMA(diag_suppress = Pe177)
  float h = 0x1.8p1f;
  total += (int)h + after + (int)(widen(1UL) >> 16);
  for (struct { int a, b; } s = { 0, 1 }; s.a < 3; ++s.a)
    total += s.b;
  return total > INT_MAX - 1 ? 0 : total;
}
