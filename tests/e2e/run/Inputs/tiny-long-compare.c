/* Longs compared with longs read through 8-bit (__tiny) pointers, unsigned, signed and for
   equality: each check adds 1 when the relation comes out right. */
__tiny unsigned long small_u[2] = {0x80000000ul, 0x0000FFFFul};
__tiny long small_s[2] = {-5l, 70000l};
unsigned long __tiny *up;
long __tiny *sp;
volatile unsigned char one = 1;

int below(unsigned long x) { return x < *up; }
int same(unsigned long x) { return x == up[one]; }
int at_least(long x) { return x >= *sp; }

int main(void) {
  int r = 0;
  up = small_u;
  sp = small_s;
  r += below(0x7FFFFFFFul) + !below(0x80000000ul);
  r += same(0xFFFFul) + !same(0x1FFFFul);
  r += at_least(-5l) + !at_least(-6l);
  ++sp;
  r += at_least(70000l);
  return r; /* 7 */
}
