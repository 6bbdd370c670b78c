/* Compares an unsigned char with 300, above its largest value of 255, and a signed int with
   unsigned operands. */
unsigned char c;
int i; unsigned u;
int g(void) { return c < 300; }
int h(void) { return c == 300; }
/* `i` is converted to unsigned first, so a negative value compares as a large one. */
int k(void) { return i < u; }
int m(void) { return i < 1u; }
