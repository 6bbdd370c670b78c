/* Inlined loops whose exit test the branch rewriting turned around (n-- == 0 became n != 0
   with the targets exchanged), then copied to the latch for the speed goal. The test left on
   the way in must still fall through into the body. main returns 1 when both sums hold. */
static long values[6] = {1, -2, 3, -4, 5, 40000};
static long *volatile values_at = values;
static int volatile count = 6;

static long sum(const long *p, int n) {
  long total = 0;
  while (n--) total += *p++;
  return total;
}

static long alternate(const long *p, int n) {
  long total = 0;
  for (; n; --n, ++p) total = *p - total;
  return total;
}

int main(void) {
  const long *p = values_at;
  int n = count;
  return sum(p, n) == 40003 && alternate(p, n) == 39985;
}
