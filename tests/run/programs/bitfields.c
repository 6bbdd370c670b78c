/* Bit-fields: truncation on store, signed fields, compound assignment that carries out of
   a field, and fields sharing a word with a plain member. */
#include "harness.h"

struct flags {
  unsigned int a : 3;
  unsigned int b : 5;
  signed int c : 4;
  unsigned int d : 1;
};

struct packet {
  unsigned char tag;
  unsigned int low : 4;
  unsigned int high : 4;
  unsigned int rest : 8;
};

static struct flags f;
volatile unsigned int nine = 9;

int main(void) {
  struct packet p;
  f.a = nine;
  f.b = 31;
  f.c = -3;
  f.d = 1;
  printf("%u %u %d %u\n", f.a, f.b, f.c, f.d);
  f.b += 2;
  f.c = 7;
  f.c += 1;
  f.d ^= 1;
  printf("%u %d %u %u\n", f.b, f.c, f.d, f.a);
  p.tag = 0xA5;
  p.low = 0x1F;
  p.high = 6;
  p.rest = 0x1FE;
  printf("%x %x %x %x %u\n", p.tag, p.low, p.high, p.rest, (p.high << 4 | p.low) + p.rest);
  return 0;
}
