/* Loops of every form, break and continue, a counter that wraps around, and goto forwards,
   backwards and out of nested loops. */
#include "harness.h"

int main(void) {
  int i, a, b, sum = 0, steps = 0, pairs = 0, k = 0;
  unsigned char j = 0;
  long total = 0;
  for (i = 0; i < 10; ++i) sum += i;
  i = 0;
  while (i < 300) i += 7;
  do {
    ++steps;
  } while (++j != 0);
  printf("%d %d %d\n", sum, i, steps);
  for (i = 0; i < 5; ++i) {
    if (i == 1) continue;
    if (i == 4) break;
    total += i * 100000l;
  }
  for (a = 0; a < 4; ++a)
    for (b = 0; b <= a; ++b) ++pairs;
  printf("%ld %d %d\n", total, i, pairs);
again:
  k += 3;
  if (k < 20) goto again;
  for (a = 0; a < 10; ++a)
    for (b = 0; b < 10; ++b)
      if (a * b == 42) goto found;
  a = b = -1;
found:
  printf("%d %d %d\n", k, a, b);
  return 0;
}
