/* Ordered compares of a value narrowed to a byte of the other signedness: an int or a long
   made unsigned char, an unsigned int made signed char, directly, through a byte copy and in
   a loop. The values come through a volatile array so that nothing is known before the run.
   main counts the checks that hold (40). */
volatile int values[5] = {200, 9, 10, 255 + 256, -1};
volatile long longs[2] = {0x12345678L, 0x7FFFFF05L};

static int below_ten(int j) { return (unsigned char)j < 10; }
static int at_least_200(int j) { return (unsigned char)j >= 200; }
static int negative_byte(unsigned u) { return (signed char)u < 0; }
static int copy_below_ten(int j) {
  unsigned char b = (unsigned char)j;
  return b < 10;
}
static int long_below_ten(long l) { return (unsigned char)l < 10; }

/* How many of 200..255 end in a byte below 10 once one is added: only 255. */
static unsigned wrapped_low_bytes(void) {
  unsigned n = 0;
  for (int i = 200; i < 256; i++) {
    int j = i + 1;
    if ((unsigned char)j < 10) n++;
  }
  return n;
}

int main(void) {
  static const unsigned char below[5] = {0, 1, 0, 0, 0};
  static const unsigned char above[5] = {1, 0, 0, 1, 1};
  static const unsigned char negative[5] = {1, 0, 0, 1, 1};
  int held = 0;
  for (int k = 0; k < 5; k++) {
    const int v = values[k];
    held += below_ten(v) == below[k];
    held += at_least_200(v) == above[k];
    held += negative_byte((unsigned)v) == negative[k];
    held += copy_below_ten(v) == below[k];
    held += ((unsigned char)v < 10) == below[k];
    held += ((unsigned char)v >= 200) == above[k];
    held += ((signed char)(unsigned)v < 0) == negative[k];
  }
  held += long_below_ten(longs[0]) == 0;
  held += long_below_ten(longs[1]) == 1;
  held += wrapped_low_bytes() == 1;
  held += (unsigned char)longs[0] >= 120;
  held += (unsigned char)values[3] == 255;
  return held;
}
