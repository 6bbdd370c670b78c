/* Compares a constant at the edge of the operand's range decides or narrows, and occurrences of
   one value whose factors do not cancel. main runs each over every 8-bit operand (and the
   16-bit ones around the edges), so that the interpreter checks every step's rewrite. */
int at_least_max(unsigned char x) { return x >= 255; }
int below_one(unsigned char x) { return x < 1; }
int above_min(signed char x) { return x > -128; }
int below_max(int x) { return x < 32767; }
int at_least_min(int x) { return x >= -32768; }
int at_least_seven(int x) { return x >= 7; }
int twice(int x) { return x + x; }
int twice_shifted(int x) { return (x << 1) + (x << 2); }
int unequal_sides(int a, int b, int x) { return a + 2 * x == b + x; }

int main(void) {
  unsigned sum = 0;
  for (int i = 0; i < 256; ++i) {
    sum = sum * 3 + at_least_max((unsigned char)i) + 2 * below_one((unsigned char)i) +
          4 * above_min((signed char)i) + 8 * twice(i) + 16 * unequal_sides(i, 2 * i - 7, i - 7);
    sum += twice_shifted(i - 128) + unequal_sides(3, i, 3 - i);
  }
  for (int i = -4; i < 4; ++i) {
    sum = sum * 5 + below_max(32764 + i) + 2 * at_least_min(-32764 + i) + 4 * at_least_seven(7 + i);
  }
  return sum & 0x7fff;
}
