/* Whole-function inlining: a static function called once (large enough to be kept otherwise),
   one called twice and small, one called twice and large, one whose address is kept, and two
   functions calling each other. */
int sink;
static int once(int a) {
  int t = a * 3;
  if (t > 20) t -= 7;
  sink += t;
  return t + a;
}
static int tiny(int a) { return a + 1; }
static int twice(int a) {
  int t = a * 3;
  if (t > 20) t -= 7;
  sink += t;
  return t + a;
}
static int taken(int a) { return a - 1; }
int (*keep)(int) = taken;
static int g(int n);
static int f(int n) { return n <= 0 ? 0 : g(n - 1) + 1; }
static int g(int n) { return n <= 0 ? 0 : f(n - 2) + 2; }
int main(void) {
  int x = once(5);
  x += tiny(x) + tiny(2);
  x += twice(1) + twice(9);
  x += taken(4);
  x += f(7);
  return x;
}
