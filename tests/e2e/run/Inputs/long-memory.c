/* Longs combined with and compared against a long read through a pointer or at a static
   address, which the library routine reads at (0,X): each check adds 1 when the value comes
   out right. */
unsigned long g = 0x0F0F1234ul;
unsigned long a[3] = {0x11111111ul, 0x80000001ul, 0xFFFF0000ul};

unsigned long and_at(unsigned long x, const unsigned long *p) { return x & *p; }
unsigned long or_at(unsigned long x, const unsigned long *p) { return x | p[1]; }
unsigned long xor_global(unsigned long x) { return x ^ g; }
unsigned long add_at(unsigned long x, const unsigned long *p) { return x + p[2]; }
long sub_at(long x, const long *p) { return x - *p; }
unsigned long mul_global(unsigned long x) { return x * g; }

int below_at(unsigned long x, const unsigned long *p) { return x < p[1]; }
int equal_global(unsigned long x) { return x == g; }
int at_least_at(long x, const long *p) { return x >= p[1]; }

int main(void) {
  int r = 0;
  r += and_at(0xF0F0F0F0ul, a) == 0x10101010ul;
  r += or_at(0x7FFFFFF0ul, a) == 0xFFFFFFF1ul;
  r += xor_global(0xFFFFFFFFul) == 0xF0F0EDCBul;
  r += add_at(0x00001234ul, a) == 0xFFFF1234ul;
  r += sub_at(5, (const long *)a) == 5 - 0x11111111l;
  r += mul_global(3) == 0x2D2D369Cul;
  r += below_at(0x80000000ul, a) + !below_at(0x80000001ul, a);
  r += equal_global(0x0F0F1234ul) + !equal_global(0x0F0F1235ul);
  r += at_least_at(-0x7FFFFFFFl, (const long *)a) + !at_least_at(-0x7FFFFFFEl - 2, (const long *)a);
  return r; /* 12 */
}
