/* Two sums with their operands in either order are one value. */
int f(int a, int b) {
  int t = a + b;
  int u = b + a;
  return (t - u) + (u - t);
}
