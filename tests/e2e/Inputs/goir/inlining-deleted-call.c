// The inlining phase expands never into main and into mid; the clean-up of mid, run when mid
// is measured again as the callee of main's calls, folds the test of never's constant result and
// deletes the call of heavy in mid while that call still waits for its turn. Then mid goes into
// main twice, and heavy into main: its last call, so heavy goes with the phase. Result 45.
unsigned sink;
int table[8];
static int never(int x) {
  sink += x;
  sink ^= x << 2;
  table[x & 7] += sink;
  return 0;
}
static int heavy(int x) {
  int k;
  for (k = 0; k < x; k++) {
    table[k & 7] ^= k * 3 + x;
    sink += table[(k + 1) & 7];
    table[(k + 2) & 7] += sink >> 1;
    table[(k + 3) & 7] -= sink * 5;
    sink ^= table[(k + 4) & 7] + 0u + table[(k + 5) & 7];
    table[(k + 6) & 7] += table[k & 7] * 7u + x;
    table[(k + 7) & 7] ^= sink * 9 - x;
    sink -= table[(k + 3) & 7] * 11;
    table[(k + 5) & 7] |= sink >> 3;
    sink += table[(k + 2) & 7] ^ (x * 13);
    table[(k + 1) & 7] -= table[(k + 4) & 7] + 17u;
  }
  return sink & 15;
}
static int mid(int x) {
  int r = x;
  if (never(3)) r += heavy(x);
  table[x & 7] -= r;
  sink ^= r;
  table[(x + 1) & 7] += sink;
  return r;
}
int main(void) {
  int s = 0, i;
  for (i = 0; i < 3; i++) s += never(i);
  s += mid(sink);
  s += mid(s);
  return s + never(5) + heavy(2);
}
