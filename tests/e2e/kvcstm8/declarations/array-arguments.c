// Arrays of arrays passed to routines reach the conversion for the optimizer: the row type a
// two-dimensional array decays to keeps the memory of its elements (before, the settled copy of
// the row array had none, and the conversion stopped with "no memory attribute set").
// RUN: kvcstm8 --no_wrap_diagnostics %s > %t.out 2>&1 || true
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="memory attribute" %s
// CHECK: C/C++ Compiler

int g[2][3];
void fill(int a[2][3]);
void row(int r[3]);
void through(int (*rows)[3]);

int main(void) {
  static int s[2][3];
  int local[2][3];
  fill(g);
  fill(s);
  fill(local);
  row(g[1]);
  through(local);
  g[1][2] = 5;
  return g[0][1] + local[1][0];
}
