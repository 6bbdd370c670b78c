/* One-bit tests and reads of a byte in memory, each run by main over all 8-bit values. */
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

int main(void) {
  unsigned sum = 0;
  for (unsigned v = 0; v < 256; ++v) {
    cell = (u8)v;
    sum = sum * 7 + bit_equal() + bit_not_zero() + bit_read() + three_bits();
  }
  return (int)((sum ^ (sum >> 7)) & 0x7f);
}
