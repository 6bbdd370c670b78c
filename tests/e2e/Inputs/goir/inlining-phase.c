/* Calls the first phase leaves (each callee is too large to expand at every call) for the
   budgeted inlining phase: a static function called twice, one called twice whose address is
   kept, one that calls itself, a variadic one, and a caller that asks for no inlining. */
int sink;
static int mix(int a, int b) {
  int t = a * 3 + b;
  if (t > 20) t -= 7;
  sink += t;
  return t ^ (a + b);
}
static int kept(int a) {
  int t = a * 5 + 1;
  if (t > 9) t -= 4;
  sink += t;
  return t + (a ^ 3);
}
int (*keep)(int) = kept;
static int count(int n) {
  sink += n;
  return n <= 0 ? 0 : 1 + count(n - 1);
}
static int first(int n, ...) {
  int t = n * 7;
  if (t > 30) t -= 9;
  sink += t;
  return t;
}
static int twin(int a) {
  int t = a * 3;
  if (t > 20) t -= 7;
  sink += t;
  return t + a;
}
#pragma optimize=no_inline
int guarded(int a) { return twin(a) + twin(a + 1); }
int main(void) {
  int x = mix(1, 2) + mix(5, 6);
  x += kept(2) + kept(4) + keep(1);
  x += count(3) + count(2);
  x += first(2, 1) + first(5, 2);
  x += guarded(3);
  return x + sink;
}
