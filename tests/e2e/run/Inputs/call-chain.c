/* Calls whose arguments are products, other calls' results and parameters reordered; main's
   value gathers them: (5 + 100) * 2 + 52 + 34 + 42 + 71 = 409. */
unsigned char inc(unsigned char c) { return c + 1; }
int twice(int a, int b) { return (a + b) * 2; }
int h(int a, int b) { return a * 10 + b; }
int k(int a, int b) { return h(b + 1, a - 1) + h(a, b); }
int m3(int a) { return a * 3; }
int m2(int a) { return m3(a + 1) * 2; }
int sum(int a) { return m2(a) + m2(a + 1); }
int m5(int a) { return a * 5; }
int m7(int a) { return a * 7; }
int main(void) {
  int v = twice(inc(4), inc(9) * 10);
  v = v + k(3, 4);
  v = v + sum(2);
  return v + m5(m7(2)) + 1;
}
