/* Code the STM8 peephole rewrites: zero loads and stores, bit tests whose result only the
   branch reads, steps by one, word rotates and exchanges from byte and word shuffles, and a
   volatile byte cleared among them. main returns how many of the checks hold. */
volatile unsigned char device;
/* Inputs read through a volatile, so that nothing folds them away. */
volatile unsigned char input[4] = {0x31, 0xFF, 0x80, 0x02};
unsigned char bytes[8];
unsigned short words[4];

unsigned char flags_of(unsigned char v) {
  unsigned char n = 0;
  if (v & 0x01) n++;
  if (v & 0x30) n += 2;
  if ((unsigned char)(v + 1) == 0) n += 4;
  if ((unsigned char)(v - 1) == 0x7F) n += 8;
  return n;
}

void clear(unsigned char k) {
  bytes[k & 7] = 0;
  device = 0;
  words[k & 3] = 0;
}

unsigned short swap_bytes(unsigned short w) { return (unsigned short)((w << 8) | (w >> 8)); }

unsigned short step(unsigned short w, unsigned char b) {
  w = (unsigned short)(w + 1);
  w = (unsigned short)(w - 1u + b);
  return (unsigned short)(w - 0xFFFFu);
}

int main(void) {
  int ok = 0;
  unsigned char i;
  for (i = 0; i < 8; i++) bytes[i] = (unsigned char)(i + 1);
  for (i = 0; i < 4; i++) words[i] = 0x1111u * (i + 1);
  device = 0x55;
  ok += flags_of(input[0]) == 3;
  ok += flags_of(input[1]) == 7;
  ok += flags_of(input[2]) == 8;
  ok += flags_of(input[3]) == 0;
  clear((unsigned char)(input[3] + 3));
  ok += bytes[5] == 0 && bytes[4] == 5 && bytes[6] == 7;
  ok += device == 0;
  ok += words[1] == 0 && words[0] == 0x1111u && words[2] == 0x3333u;
  ok += swap_bytes((unsigned short)(input[1] * 0x13u)) == 0xED12;
  i = input[3];
  ok += step((unsigned short)(input[2] << 5), i) == 0x1003;
  ok += step(0xFFFF, (unsigned char)(input[3] - 2)) == 0;
  return ok;
}
