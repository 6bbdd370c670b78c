struct record { int a; int b; };

int f(struct record *p, int *q) {
  p->a = 1;
  p->b = 2;
  int sum = p->a + p->b;
  *q = 5;
  return sum + p->a;
}
