/* Stores through two pointers that may overlap: if q points at p->a, f returns 5, not 4. */
struct record { int a; int b; };
extern void use(int);

int f(struct record *p, int *q) {
  p->a = 1;
  p->b = 2;
  use(p->a + p->b);
  p->a = 4;
  *q = 5;
  return p->a;
}
