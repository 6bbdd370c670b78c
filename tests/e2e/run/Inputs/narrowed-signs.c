/* Unsigned values whose bits sign-extend from a byte, widened or shifted right: the results
   are large and positive, not negative bytes. */
volatile unsigned int high = 3;
volatile unsigned int low7 = 0x7F;
volatile unsigned int zero = 0;

long remainder_of_complement(unsigned int x) { return (long)(unsigned int)~(x >> 11) % 11; }
int shifted_complement_sum(unsigned int x, unsigned int y) { return (int)((~(x & 127u) >> 2) + y); }

int main(void) {
  unsigned int x = low7;
  unsigned int y = zero;
  int holds = remainder_of_complement(high) == 65535L % 11;
  holds += shifted_complement_sum(x, y) == 0x3FE0;
  return holds;
}
