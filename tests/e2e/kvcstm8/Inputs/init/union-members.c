/* Unions initialized through a member other than the first, at file scope and in a function,
   with constant and run-time values, and a compound literal holding a parameter twice. */
union u { long w; unsigned char b[4]; } x = { .b[0] = 0xFF };
union U { int i; char c[2]; } gu = { .c = { 1, 2 } };
struct holder { int a; union U u; } h = { .u.c[1] = 3, .a = 1 };
struct P { int x, y; };

int local_union(int v) {
  union U u = { .c = { v, 2 } };
  struct holder k = { .u.c[1] = v };
  return u.c[0] + k.u.c[1];
}

int local_literal(int i) {
  struct P q = (struct P){ i, i };
  return q.y;
}

int main(void) { return x.b[0] + gu.c[1] + h.u.c[1] + local_union(4) + local_literal(5); }
