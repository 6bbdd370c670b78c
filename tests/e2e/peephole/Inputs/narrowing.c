/* Byte arithmetic the peephole pass keeps in bytes, compares and switches it narrows, and
   what it must leave: a volatile load whose bits are all known, a product's high byte. */
volatile unsigned char port = 0x5A;
unsigned char sum(unsigned char a, unsigned char b) { return a + b; }
unsigned char low(unsigned int x) { return (x + 0x100) & 0xFF; }
int pick(unsigned char c) {
  switch (c & 0x0F) {
  case 0x01: return 4;
  case 0x02: return 5;
  case 0x0F: return 1;
  case 0x10: return 2;
  default: return 3;
  }
}
unsigned char masked(void) { return port | 0xFF; }
int product(int x) { return x * 320; }
/* An integer made floating never has a fraction, nor, when unsigned, a sign; against a whole
   constant the integer holds, it compares as the integer. */
int half(int i) { return (float)i == 0.5f; }
int negative(unsigned u) { return (float)u < -1.0f; }
int two(int i) { return (float)i == 2.0f; }
int main(void) {
  int r = sum(200, 100) + low(0x1234) + pick(0xFF) * 0x100 + masked() + (product(256) == 0x4000 ? 0x1000 : 0) +
          half(0) + negative(1) + two(2) * 0x2000;
  return r;
}
