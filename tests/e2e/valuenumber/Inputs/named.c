/* Keeps values across calls: x stays 5, but h may change g, and p may change z through its
   address. */
int g;
extern void h(void);
extern void p(int *);
extern void use(int);

int f(int a) {
  int x = 5;
  use(x + a);
  g = 3;
  use(g);
  h();
  return g;
}

int q(void) {
  int z = 1;
  p(&z);
  return z;
}
