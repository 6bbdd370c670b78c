/* One value as both operands of a long product, a float product and a float equality. */
static long square(long x) { return x * x; }
static float fsquare(float x) { return x * x; }
static int same(float x) { return x == x; }
long v = 300;
float f = 1.5f;

int main(void) {
  /* 90000 >> 8 = 0x15F; 2.25 * 4 = 9; 1 */
  return (int)(square(v) >> 8) + ((int)(fsquare(f) * 4.0f) << 12) + (same(f) << 10);
}
