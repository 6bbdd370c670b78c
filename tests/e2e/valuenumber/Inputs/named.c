int g;
extern void h(void);
extern void p(int *);

int f(int a) {
  int x = 5;
  int y = x + a;
  g = 3;
  y += g;
  h();
  return y + g;
}

int q(void) {
  int z = 1;
  p(&z);
  return z;
}
