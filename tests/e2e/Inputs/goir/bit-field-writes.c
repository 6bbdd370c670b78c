/* Read-modify-write stores of one group of bits, each run over every byte value (and a spread
   of word values); the result folds every stored value. */
unsigned char g;
unsigned int w;
struct fields { unsigned char a : 3, b : 1, c : 4; } s;

void set_bit(void) { g = (g & 0xF7) | 0x08; }
void copy_bit(unsigned char v) { g = (g & ~0x08) | ((v & 1) << 3); }
void top_bit(unsigned char v) { g = (g & 0x7F) | (v & 0x80); }
void kept_second(unsigned char v) { g = ((v >> 2) & 1) | (g & 0xFE); }
void word_bit(unsigned int v) { w = (w & ~0x0100u) | ((v & 1u) << 8); }
void two_bits(unsigned char v) { g = (g & 0xF3) | ((v & 3) << 2); }
void member(unsigned char v) { s.b = v; }

int main(void) {
  unsigned int i, check = 0;
  for (i = 0; i < 256; ++i) {
    g = i; set_bit(); check = check * 31 + g;
    g = i; copy_bit(i >> 2); check = check * 31 + g;
    g = i; top_bit(i * 3); check = check * 31 + g;
    g = i; kept_second(i * 5); check = check * 31 + g;
    g = i; two_bits(i >> 3); check = check * 31 + g;
    s.a = i; s.c = i >> 3; member(i >> 1); check = check * 31 + s.a + s.b * 8 + s.c * 16;
  }
  for (i = 0; i < 700; ++i) {
    w = i * 40503u; word_bit(i * 7); check = check * 31 + w;
  }
  return check & 0x7FFF;
}
