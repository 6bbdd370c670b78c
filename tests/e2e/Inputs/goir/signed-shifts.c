/* Signed quotients and remainders by powers of two, of negative and positive values, both
   signs of divisor: main folds them into one number that every division rounds toward zero
   in, so a quotient rounded down shows. The dividends of sums are no plain loads. */
int values[] = {-32768, -32767, -1025, -9, -8, -7, -2, -1, 0, 1, 2, 7, 8, 9, 1023, 32767};
long wide[] = {-2147483647L - 1, -70000L, -1L, 0L, 1L, 65537L, 2147483647L};

int quotients(int x) { return x / 2 + x / 8 + x / -4 + x / 1024; }
int remainders(int x) { return x % 2 + x % 8 + x % 16384; }
long longs(long x) { return x / 65536 + x % 8 + x / -2; }
int sums(int x, int y) { return (x / 2 + y) / 4 + (x / 2 - y) / -8; }

int main(void) {
  unsigned h = 0;
  for (int i = 0; i < 16; ++i) h = h * 31 + (unsigned)quotients(values[i]) + 7u * (unsigned)remainders(values[i]) +
                                  3u * (unsigned)sums(values[i], i);
  for (int i = 0; i < 7; ++i) h = h * 31 + (unsigned)longs(wide[i]);
  return (int)(h & 0x7fff);
}
