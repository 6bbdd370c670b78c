/* Loops whose trip count is known only at run time, unrolled under #pragma unroll: a
   remainder loop in front of a main loop of 2 or 4 bodies. */
unsigned char a[64];

/* Tested at the top from 0; the entry guard makes it entered. */
unsigned top_for(unsigned char n) {
  unsigned s = 0;
  unsigned char i;
#pragma unroll=4
  for (i = 0; i < n; i++) s += a[i] * 3u;
  return s;
}

/* From a start known at run time; 6 is truncated to 4. */
unsigned from_start(unsigned char lo, unsigned char hi) {
  unsigned s = 0;
  unsigned char i;
#pragma unroll=6
  for (i = lo; i < hi; i++) s += a[i] ^ i;
  return s;
}

/* The start's operand changes after the counter took it: the count must not read it again. */
unsigned moved_start(unsigned char lo, unsigned char hi) {
  unsigned s = 0;
  unsigned char i = lo;
  lo = (unsigned char)(hi >> 2);
#pragma unroll=4
  for (; i < hi; i++) s += a[i] + lo;
  return s;
}

/* Tested at the bottom and known to go round at least once: the first run in front. */
unsigned bottom_do(unsigned char n) {
  unsigned s = 0;
  unsigned char i = 0;
#pragma unroll=2
  do {
    s += a[i] + i;
    i++;
  } while (i < (unsigned char)((n & 31) + 2));
  return s;
}

/* Counts that are multiples of 2 and of 4. */
unsigned twice(unsigned char n) {
  unsigned s = 0;
#pragma unroll=4
  for (int i = 0; i < (n << 1); i++) s += a[i & 63] + 1u;
  return s;
}

unsigned fourfold(unsigned char n) {
  unsigned s = 0;
#pragma unroll=4
  for (int i = 0; i < (n << 2); i++) s += a[i & 63] ^ 5u;
  return s;
}

int main(void) {
  unsigned r = 0;
  unsigned char k;
  for (k = 0; k < 64; k++) a[k] = (unsigned char)(k * 7 + 1);
  for (k = 0; k < 13; k++) {
    r = r * 3 + top_for(k) + from_start(k, (unsigned char)(3 * k));
    r = r * 5 + moved_start(k, (unsigned char)(k + 9)) + bottom_do((unsigned char)(k * 5));
    r = r * 7 + twice(k) + fourfold((unsigned char)(k + 2));
  }
  return (int)(r & 0x7fff);
}
