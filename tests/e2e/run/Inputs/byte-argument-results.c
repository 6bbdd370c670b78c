/* Results of calls returned straight away, whose byte-sized arguments are computed: the
   compiler keeps such a result in a temporary of its own, which lives on the stack like
   every automatic. */
int base;

unsigned twice(unsigned char c) { return c * 2u; }
unsigned from(int *p) { return p ? (unsigned)*p + 1u : 7u; }
unsigned char low(unsigned char c) { return (unsigned char)(c + 3); }

unsigned byte_result(unsigned char d) { return twice(d + 1); }
unsigned null_result(void) { return from(0); }
unsigned pointer_result(void) { return from(&base); }
unsigned char narrow_result(unsigned char d) { return low(d - 1); }

int main(void) {
  base = 40;
  /* 2*6 + 7 + 41 + 9 = 69 */
  return (int)(byte_result(5) + null_result() + pointer_result() + narrow_result(7));
}
