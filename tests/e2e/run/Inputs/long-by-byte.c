/* A long divided by a byte and its remainder: the byte is widened to the long it divides. */
unsigned long value = 100000;
unsigned char by = 7;

unsigned long remainder_of(unsigned long v, unsigned char b) { return v % b; }
unsigned long quotient_of(unsigned long v, unsigned char b) { return v / b; }

int main(void) { return (int)(remainder_of(value, by) + quotient_of(value, 250)); }
