/* Loops of one block tested at the bottom, with a run-time count and nothing that proves the
   first test goes on: the first body runs in front, then the loop goes on only as the test
   before it decided. Kept out of line so that the unrolled code runs. */
unsigned char a[48];

/* From 0: the loop goes on when n >= 2. */
#pragma inline=never
unsigned short sum_to(unsigned char n) {
  unsigned short s = 0;
  unsigned char i = 0;
#pragma unroll=4
  do {
    s += a[i];
    i++;
  } while (i < n);
  return s;
}

/* From 5 up to a limit that may lie below the start. */
#pragma inline=never
unsigned short from_five(unsigned char n) {
  unsigned short s = 0;
  unsigned char i = 5;
#pragma unroll=4
  do {
    s += a[i] ^ 5u;
    i++;
  } while (i < n);
  return s;
}

/* By two: the remainder loop runs at most one body. */
#pragma inline=never
unsigned short pairs(unsigned char n) {
  unsigned short s = 0;
  unsigned char i = 1;
#pragma unroll=2
  do {
    s = s * 3 + a[i];
    i++;
  } while (i < n);
  return s;
}

int main(void) {
  static const unsigned char counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 40};
  unsigned short r = 0;
  for (unsigned char k = 0; k < 48; k++) a[k] = (unsigned char)(k * 7 + 1);
  for (unsigned char c = 0; c < sizeof counts; c++) {
    const unsigned char n = counts[c];
    r = r * 5 + sum_to(n);
    r = r * 5 + from_five(n);
    r = r * 5 + pairs(n);
  }
  return (int)(r & 0x7fff);
}
