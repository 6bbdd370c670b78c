/* Lines to step by: a call on line 8 into a function of two statements. */
int twice(int v) {
  int r = v * 2;
  return r;
}
int main(void) {
  int a = 3;
  a = twice(a);
  a = a + 1;
  return a;
}
