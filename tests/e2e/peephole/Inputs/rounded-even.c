/* A 16-bit value rounded up to even through a long: the narrowing conversion over the long sum
   and mask, the one tree a rule of its own would match. */
unsigned short rounded(unsigned short x) { return ((unsigned long)x + 1) & ~1UL; }
