/* Locals that only ever hold small constants are narrowed to bytes by the peephole pass at the
   high level; the sums their loads stood in must still gather their constants. */
int gathered(int k) {
  int a = 50, b = 60;
  return k + a + b + a;
}
int main(void) { return gathered(3); }
