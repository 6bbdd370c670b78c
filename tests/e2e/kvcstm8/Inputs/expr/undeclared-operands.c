/* Uses undeclared names in initializers and as operands of many expression forms. */
int g(int *);
int *q = &undeclared;
long r = (long)&nowhere;
void f(void) {
  int y = u;
  g(&u);
  y = (int)u;
  u++;
  y = u.m;
  y = u[1];
  g(&u[0]);
  y = sizeof u;
  y = u ? 1 : 2;
  y = -u;
  u = 3;
  y = *u;
  g(&*u);
  y = (u);
  g(&(u));
}
