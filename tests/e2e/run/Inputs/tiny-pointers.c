/* Reads and writes through __tiny pointers (8 bits, the pointer in A then XL): bytes and words
   through a pointer, indexed by a constant and by a variable; main returns a checksum. */
__tiny unsigned char bytes[8];
__tiny unsigned int words[3];
unsigned char __tiny *bp;
unsigned int __tiny *wp;
volatile unsigned char seven = 7;

int main(void) {
  unsigned char i;
  unsigned int sum = 0;
  bp = bytes;
  wp = words;
  for (i = 0; i < 8; ++i) bp[i] = (unsigned char)(i * 5 + 1);
  *bp = seven;
  bp[1] = 0x40;
  *wp = 0x1234;
  wp[2] = (unsigned int)seven << 8;
  for (i = 0; i < 8; ++i) sum += bytes[i];
  return (int)(sum + words[0] + words[2]);
}
