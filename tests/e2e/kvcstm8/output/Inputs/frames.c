// Functions whose frames change as they run: values kept across calls, locals on the stack.
long acc;
int twice(int v) { return v * 2; }
int sum(int a, int b, int c) {
  int t = twice(a) + twice(b);
  acc += t;
  return t + twice(c);
}
int main(void) { return sum(1, 2, 3); }
