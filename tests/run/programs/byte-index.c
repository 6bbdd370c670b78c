/* Arrays indexed by an unsigned char: bytes and words read, written and updated in place,
   elements of two-byte records and their second byte, an index one past and one before the
   byte, constant tables, volatile arrays, and indexes up to 255 into a large array. */
#include "harness.h"

struct pair {
  unsigned char a, b;
};

static unsigned char bytes[300];
static unsigned short words[256];
static struct pair pairs[64];
static volatile unsigned char shared[16];
static const unsigned char table[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
static const unsigned short wtable[8] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 65535};

static unsigned short sum;
static void mix(unsigned short v) { sum = (unsigned short)(sum * 31u + v); }

unsigned char read_byte(unsigned char i) { return bytes[i]; }
unsigned short read_word(unsigned char i) { return words[i]; }
void write_byte(unsigned char i, unsigned char v) { bytes[i] = v; }
void write_word(unsigned char i, unsigned short v) { words[i] = v; }
void bump(unsigned char i) { bytes[i] += 3; }
unsigned char second_of(unsigned char i) { return pairs[i].b; }
void set_pair(unsigned char i, unsigned char a, unsigned char b) {
  pairs[i].a = a;
  pairs[i].b = b;
}
unsigned char around(unsigned char i) { return (unsigned char)(bytes[i + 1] + bytes[i - 1]); }
unsigned char lookup(unsigned char i) { return table[i & 15]; }
unsigned short wlookup(unsigned char i) { return wtable[i & 7]; }
unsigned char poke(unsigned char i, unsigned char v) {
  shared[i & 15] = v;
  return shared[(i + 3) & 15];
}

int main(void) {
  unsigned int i;
  for (i = 0; i < 300; ++i) bytes[i] = (unsigned char)(i * 7 + 1);
  for (i = 0; i < 256; ++i) write_word((unsigned char)i, (unsigned short)(i * 257u + 11));
  for (i = 0; i < 256; ++i) {
    mix(read_byte((unsigned char)i));
    mix(read_word((unsigned char)(255 - i)));
  }
  printf("reads %u\n", sum);
  sum = 0;
  for (i = 0; i < 256; ++i) {
    write_byte((unsigned char)i, (unsigned char)(i ^ 0xA5));
    bump((unsigned char)i);
  }
  for (i = 1; i < 255; ++i) mix(around((unsigned char)i));
  mix(bytes[255]);
  mix(bytes[256]);
  printf("writes %u\n", sum);
  sum = 0;
  for (i = 0; i < 64; ++i) set_pair((unsigned char)i, (unsigned char)i, (unsigned char)(200 - i));
  for (i = 0; i < 64; ++i) mix(second_of((unsigned char)(63 - i)) + pairs[i].a);
  for (i = 0; i < 40; ++i) {
    mix(lookup((unsigned char)i));
    mix(wlookup((unsigned char)i));
    mix(poke((unsigned char)i, (unsigned char)(i * 5)));
  }
  printf("records %u\n", sum);
  return 0;
}
