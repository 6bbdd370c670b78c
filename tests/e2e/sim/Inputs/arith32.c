/* 32-bit arithmetic through the compiler's runtime helpers (multiply, divide, modulo,
   shifts) and a little floating point. */
unsigned long ul[16];
long sl[16];
float fl[2];

static const unsigned long uvals[] = {0x12345678UL, 0x0000FFFFUL, 0xFFFFFFFFUL, 7UL, 100000UL, 0x80000000UL, 3UL, 65537UL};
/* The smallest long is written as a subtraction because 2147483648 does not fit a long literal. */
static const long svals[] = {-1L, 2L, -100000L, 333L, 2147483647L, -2147483647L - 1, 45678L, -9L};

void main(void) {
  unsigned char i, n = 0;
  for (i = 0; i < 8; i += 2) {
    unsigned long a = uvals[i], b = uvals[i + 1];
    ul[n++] = a * b + (a >> 5);
    ul[n++] = a / b;
    ul[n++] = a % b;
    /* The mask keeps the count within 0 to 31: 0xFFFF shifts by 31, 0x80000000 by 0. */
    ul[n++] = (a << (b & 31)) ^ (a - b);
  }
  n = 0;
  for (i = 0; i < 8; i += 2) {
    long a = svals[i], b = svals[i + 1];
    sl[n++] = a * b;
    sl[n++] = a / b;
    sl[n++] = a % b;
    sl[n++] = (a >> 3) + (a < b);
  }
  /* ul[1] is 0x12345678 / 0xFFFF = 4660, so this is 6990; the next line truncates 6989.75 to 6989. */
  fl[0] = 1.5f * (float)ul[1];
  fl[1] = (float)(long)(fl[0] - 0.25f);
  __asm__("break");
  for (;;)
    ;
}
