/* A structure declared inside a function. */
int f(void) {
  struct local {
    int a;
    long b;
  } v;
  v.a = 1;
  return v.a;
}
