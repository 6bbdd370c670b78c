/* Bit fields, single-bit set, clear and test of absolute addresses (BSET, BRES, BCPL,
   BCCM, BTJT, BTJF), rotations and byte swaps. */
struct flags {
  unsigned a : 1;
  unsigned b : 3;
  unsigned c : 4;
};

volatile __at(0x0100) unsigned char port;
volatile __at(0x0101) unsigned char mirror;
struct flags f[6];
unsigned char out[24];
unsigned int words[6];

void main(void) {
  unsigned char i, n = 0;
  port = 0;
  for (i = 0; i < 8; i++) {
    port |= (unsigned char)(1 << 3);
    if (port & 0x08)
      mirror ^= 0x80;
    port &= (unsigned char)~(1 << 3);
    if (!(port & 0x08))
      mirror++;
    /* Bit 3 was just cleared, so port is 0 here and the byte stored equals mirror. */
    out[n++] = port ^ mirror;
    out[n++] = (unsigned char)((mirror << 1) | (mirror >> 7));
    out[n++] = (unsigned char)((mirror >> 4) | (mirror << 4));
  }
  for (i = 0; i < 6; i++) {
    f[i].a = i & 1;
    f[i].b = i;
    /* Runs from 15 down to 10, which fits the four bits of c, as i up to 5 fits the three of b. */
    f[i].c = (unsigned char)(15 - i);
    words[i] = (unsigned int)(((unsigned int)f[i].c << 8) | (unsigned int)(f[i].b + f[i].a));
    /* Swaps the two bytes: at i = 5 the fields give 0x0A06, which becomes 0x060A. */
    words[i] = (unsigned int)((words[i] << 8) | (words[i] >> 8));
  }
  /* port enters as 0 and goes through 0x40, 0x42, 0x43 (the carry set by scf lands in bit 0) and
     0x03. Bit 1 is then set, so btjt skips the load of 0x55; bit 0 is set too, so btjf falls
     through and mirror is incremented. */
  __asm__("bset 0x0100, #6");
  __asm__("bcpl 0x0100, #1");
  __asm__("scf");
  __asm__("bccm 0x0100, #0");
  __asm__("bres 0x0100, #6");
  __asm__("btjt 0x0100, #1, 00001$");
  __asm__("ld a, #0x55");
  __asm__("ld 0x0101, a");
  __asm__("00001$:");
  __asm__("btjf 0x0100, #0, 00002$");
  __asm__("inc 0x0101");
  __asm__("00002$:");
  __asm__("break");
  for (;;)
    ;
}
