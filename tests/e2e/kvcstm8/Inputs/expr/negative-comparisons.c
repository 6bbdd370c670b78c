/* Compares integers with negative constants at and beyond the limits of their types. */
int silent(signed char s, int b, long l, short h) {
  /* The lowest int is spelled -32767 - 1 because 32768 does not fit a 16-bit int before the minus
     applies. */
  return (s == -128) + (s == (-1)) + (s > -128) + (b == -1) + (b == (-32767 - 1)) +
         (l == (-2147483647L - 1)) + (h <= -32768) + (l < -1L);
}
/* A signed char goes down to -128, so the result is 0 for every argument. */
int narrow_false(signed char s) { return s == -129; }
int narrow_true(signed char s) { return s != -129; }
int below_false(signed char s) { return s < -128; }
int below_true(signed char s) { return s >= -128; }
int widened(signed char s) { return (int)s > -200; }
/* `u` is promoted to an int from 0 to 255, which never equals -1. */
int unsigned_negative(unsigned char u) { return u == -1; }
