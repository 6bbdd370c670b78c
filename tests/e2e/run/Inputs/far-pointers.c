/* Reads and writes through __far pointers of each width, `*(q + i)` over a 300-byte array and
   far pointers kept in __far memory; main returns a checksum of what it read back. */
__far unsigned char bytes[300];
__far unsigned int words[4];
__far unsigned long longs[3];
unsigned char __far *__far slots[2];

static void fill(unsigned char __far *q, int n) {
  int i;
  for (i = 0; i < n; ++i) *(q + i) = (unsigned char)(i * 7);
}

static unsigned int sum(unsigned char __far *q, int n) {
  unsigned int s = 0;
  int i;
  for (i = 0; i < n; ++i) s += *(q + i);
  return s;
}

int main(void) {
  unsigned int __far *w = words;
  unsigned long __far *l = longs;
  unsigned long t;
  int i;
  fill(bytes, 300);
  for (i = 0; i < 4; ++i) *(w + i) = 0x1111u * (unsigned int)(i + 1);
  for (i = 0; i < 3; ++i) *(l + i) = 0x01020304ul << i;
  slots[0] = bytes + 2;
  slots[1] = slots[0] + 1;
  t = *(l + 2) - *(l + 1);
  return (int)(sum(bytes, 300) + *(w + 3) + (unsigned int)(t >> 4) + *slots[1] + (unsigned int)t);
}
