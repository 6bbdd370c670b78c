/* Long parameters read only after something else needed their registers: a byte widened
   beside one, a call's argument taking another's register, and two swapped into a call. */
long lm(long a, int b) { return a * b; }
long plus(long a, long b) { return a + b; }
long keep(long a, long b) {
  long r = plus(b, 1);
  return r + a;
}
long swapped(long a, long b) { return plus(b, a) - a; }
long same(long a) { return plus(a, 2); }

int main(void) { return (int)(lm(100000, 3) - 299000 + keep(5, 70000) - 70000 + swapped(10, 20) + same(-2)); }
