/* Exit tests that read a counter through a narrowing or sign-changing conversion, where the
   converted value wraps or reads differently signed than the counter: each loop stops where
   the converted value says, never where the unconverted counter would. The bounds come
   through a volatile so that no level sees them. */
volatile int bound;
unsigned char bytes[256];

static int next_bound(int value) {
  bound = value;
  return bound;
}

/* An unsigned byte counter plus one, against a run-time byte bound. */
int plus_one(unsigned char n) {
  int s = 0;
  unsigned char i;
  for (i = 0; (unsigned char)(i + 1) < n; i++) s = s * 3 + bytes[i];
  return s + i;
}

/* From 250 the byte sum wraps: the loop runs until (i + 10) mod 256 reaches n. */
int wrapping_sum(int n) {
  int s = 0;
  unsigned char i;
  for (i = 250; (int)(unsigned char)(i + 10) < n; i++) s = s * 3 + bytes[i] + (i < 5);
  return s + i;
}

/* Down from 3: i - 1 is 255 at i == 0, so a bound of 255 stops there. */
int down_minus_one(unsigned char n) {
  int s = 0;
  unsigned char i;
  for (i = 3; (unsigned char)(i - 1) != n; i--) s = s * 5 + bytes[i];
  return s + i;
}

/* A signed byte counter read unsigned: -3 is 253. */
int signed_read_unsigned(unsigned char n) {
  int s = 0;
  signed char c;
  for (c = -3; (unsigned char)c < n; c++) s = s * 3 + bytes[(unsigned char)c] + (c < 0);
  return s + c;
}

/* An int counter whose signed byte sum turns negative at 128. */
int signed_wrap(int start) {
  int s = 0;
  int i;
  for (i = start; (signed char)(i + 100) > 0; i++) s = s * 3 + bytes[i & 255];
  return s + i;
}

/* A 16-bit counter compared by its low byte only, past 256. */
int low_byte(unsigned n) {
  int s = 0;
  unsigned i;
  for (i = 250; (unsigned char)(i + 6) != n; i++) s = s * 3 + bytes[(unsigned char)i];
  return s + (int)i;
}

/* A signed byte counter plus three read back signed, against an int bound. */
int signed_plus_three(int n) {
  int s = 0;
  signed char c;
  for (c = 100; (signed char)(c + 3) < n && c != 124; c++) s = s * 3 + bytes[(unsigned char)c];
  return s + c;
}

int main(void) {
  int r = 0;
  int k;
  for (k = 0; k < 256; k++) bytes[k] = (unsigned char)(k * 7 + 1);
  r = r * 3 + plus_one((unsigned char)next_bound(0));
  r = r * 3 + plus_one((unsigned char)next_bound(1));
  r = r * 3 + plus_one((unsigned char)next_bound(9));
  r = r * 3 + wrapping_sum(next_bound(0));
  r = r * 3 + wrapping_sum(next_bound(100));
  r = r * 3 + down_minus_one((unsigned char)next_bound(2));
  r = r * 3 + down_minus_one((unsigned char)next_bound(255));
  r = r * 3 + down_minus_one((unsigned char)next_bound(200));
  r = r * 3 + signed_read_unsigned((unsigned char)next_bound(10));
  r = r * 3 + signed_read_unsigned((unsigned char)next_bound(255));
  r = r * 3 + signed_wrap(next_bound(0));
  r = r * 3 + signed_wrap(next_bound(30));
  r = r * 3 + low_byte((unsigned)next_bound(2));
  r = r * 3 + low_byte((unsigned)next_bound(0));
  r = r * 3 + signed_plus_three(next_bound(110));
  r = r * 3 + signed_plus_three(next_bound(200));
  return r;
}
