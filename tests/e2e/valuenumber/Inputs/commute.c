/* Sums with their operands in either order: of two values nothing is known of, and of two
   products. */
int f(int a, int b) {
  int t = a + b;
  int u = b + a;
  int x = a * 3;
  int y = b * 5;
  int v = x + y;
  int w = y + x;
  return (t - u) + (u - t) + (v - w) + (w - v);
}
