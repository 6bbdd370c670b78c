/* Words multiplied by constants, each for eight values: each check adds 1 when the product is
   right. */
volatile unsigned v[8] = {0, 1, 3, 0x7FFF, 0x8000, 0xFFFF, 0x1234, 100};
unsigned by0(unsigned x) { return x * 0u; }
unsigned by3(unsigned x) { return x * 3u; }
unsigned by5(unsigned x) { return x * 5u; }
unsigned by7(unsigned x) { return x * 7u; }
unsigned by10(unsigned x) { return x * 10u; }
unsigned by16(unsigned x) { return x * 16u; }
unsigned by100(unsigned x) { return x * 100u; }
int byminus3(int x) { return x * -3; }
unsigned by0xFFFF(unsigned x) { return x * 0xFFFFu; }
unsigned by25173(unsigned x) { return x * 25173u; }
unsigned by0x5555(unsigned x) { return x * 0x5555u; }

int main(void) {
  int r = 0;
  for (int i = 0; i < 8; ++i) {
    /* One volatile load per pass: the value is unknown at compile time, and all the checks below
       see the same x. */
    unsigned x = v[i];
    r += by0(x) == 0;
    /* The reference product is formed in unsigned long, then cut to a word: for x = 0x8000,
       0x18000 becomes 0x8000, as the word multiply must wrap. */
    r += by3(x) == (unsigned)(x * 3ul);
    r += by5(x) == (unsigned)(x * 5ul);
    r += by7(x) == (unsigned)(x * 7ul);
    r += by10(x) == (unsigned)(x * 10ul);
    r += by16(x) == (unsigned)(x * 16ul);
    r += by100(x) == (unsigned)(x * 100ul);
    r += byminus3((int)x) == (int)(unsigned)(x * 0xFFFDul);
    /* Modulo 0x10000 this multiplier negates: 0x1234 gives 0xEDCC. */
    r += by0xFFFF(x) == (unsigned)(x * 0xFFFFul);
    r += by25173(x) == (unsigned)(x * 25173ul);
    r += by0x5555(x) == (unsigned)(x * 0x5555ul);
  }
  /* Eleven checks for each of eight values. */
  return r; /* 88 */
}
