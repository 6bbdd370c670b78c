/* Two-level nests whose outer count is known only at run time, offered to unroll-and-jam (kept
   out of line, so that the jammed code runs): the jammed test adds the step in a wider type, so
   a start past the bound or a counter that would wrap on the second iteration leaves the nest
   as the source loop would. */
unsigned char a[7][6];
unsigned int b[7];
unsigned int c[7];

/* Run with 7 rows (the last in the copy behind), 6 and none. */
#pragma inline=never
void count(unsigned char n) {
  for (unsigned char i = 0; i < n; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i][j];
    b[i] = t;
  }
}

/* Started at 255 the loop is not entered: one step on, an 8-bit counter reads 0 < 7. */
#pragma inline=never
void from(unsigned char s) {
  for (unsigned char i = s; i < 7; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i % 7][j];
    c[i % 7] += t;
  }
}

/* From 1 to a bound of 255 the last pair starts at 253; the counter then reaches 255,
   whose next step wraps to 0. */
#pragma inline=never
void upto(unsigned char s, unsigned char n) {
  for (unsigned char i = s; i < n; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i % 7][j];
    c[i % 7] += t;
  }
}

/* A signed counter compared as unsigned: after 127 it wraps to -128, far above the bound. */
#pragma inline=never
void mixed(signed char s, unsigned int n) {
  for (signed char i = s; i < n; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[(unsigned char)i % 7][j];
    c[(unsigned char)i % 7] += t;
  }
}

/* A 16-bit signed counter and bound. */
#pragma inline=never
void wide(int n) {
  for (int i = 0; i < n; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i % 7][j];
    c[i % 7] += t;
  }
}

unsigned int mix(unsigned int r, const unsigned int* x) {
  for (unsigned char i = 0; i < 7; i++) r = r * 31u + x[i];
  return r;
}

int main(void) {
  unsigned int r = 0;
  for (unsigned char i = 0; i < 7; i++)
    for (unsigned char j = 0; j < 6; j++) a[i][j] = (unsigned char)(i * 7 + j * 3);
  count(7);
  r = mix(r, b);
  count(6);
  count(0);
  r = mix(r, b);
  from(255);
  from(4);
  r = mix(r, c);
  upto(1, 255);
  upto(2, 255);
  upto(9, 8);
  r = mix(r, c);
  mixed(127, 200);
  mixed(-3, 2);
  r = mix(r, c);
  wide(9);
  wide(-4);
  r = mix(r, c);
  return (int)(r & 0x7fff);
}
