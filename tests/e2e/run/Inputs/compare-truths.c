/* Truths of compares of two values returned: an unsigned order is the carry, anything else a
   branch over two loads. */
unsigned char below(unsigned char a, unsigned char b) { return a < b; }
unsigned char not_below(unsigned char a, unsigned char b) { return a >= b; }
unsigned below_word(unsigned a, unsigned b) { return a < b; }
int equal(int a, int b) { return a == b; }
