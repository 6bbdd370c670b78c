// A loop's sum feeds a call in a try; k & 7 keeps the index inside g.
unsigned char g[8];
void f(int);
static int work(int n) {
  int s = 0;
  for (int k = 0; k < n; k++) s += g[k & 7];
  return s;
}
int h(int n) {
  try {
    f(work(n));
  } catch (int e) {
    return e;
  }
  return 0;
}
