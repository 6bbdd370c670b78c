/* One-bit tests and reads of a byte in memory, each run by main over all 8-bit values, and of a
   16-bit word over pseudo-random values. */
typedef unsigned char u8;

u8 cell;

int bit_equal(void) {
  if ((cell & 0x08) == 0x08) return 1;
  return 2;
}

int bit_not_zero(void) {
  if ((cell & 0x08) != 0) return 3;
  return 4;
}

int bit_read(void) { return (cell >> 3) & 1; }

int three_bits(void) { return (cell >> 3) & 7; }

unsigned short word;

int word_bit(void) { return (word >> 11) & 1; }

int word_test(void) {
  if ((word & 0x0800) == 0x0800) return 5;
  return 6;
}

int main(void) {
  unsigned sum = 0;
  unsigned short seed = 1;
  for (unsigned v = 0; v < 256; ++v) {
    cell = (u8)v;
    sum = sum * 7 + bit_equal() + bit_not_zero() + bit_read() + three_bits();
    seed = (unsigned short)(seed * 25173u + 13849u);
    word = seed;
    sum = sum * 7 + word_bit() + word_test();
  }
  return (int)((sum ^ (sum >> 7)) & 0x7f);
}
