/* A long loop for measuring simulated instructions per second: 16- and 32-bit arithmetic,
   memory traffic and branches, ended by a BREAK. */
volatile unsigned long acc;
unsigned char table[64];

void main(void) {
  unsigned int i, j;
  for (i = 0; i < 400; i++)
    for (j = 0; j < 1000; j++) {
      acc += j ^ i;
      table[j & 63] += (unsigned char)i;
    }
  __asm__("break");
  for (;;)
    ;
}
