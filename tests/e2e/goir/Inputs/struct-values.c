/* Structures of one, two, four and six bytes passed by value, and members of structures calls
   return: the small ones travel as scalars of their size, the six-byte one as an object. */
struct S1 { unsigned char c; };
struct S2 { unsigned char a, b; };
struct S4 { unsigned long f0; };
struct S6 { int x, y, z; };

static struct S4 g4 = {5};

static int take1(struct S1 p) { return p.c; }
static int take2(struct S2 p) { return p.a * 10 + p.b; }
static int take4(struct S4 p) { return (int)p.f0; }
static int take6(struct S6 p) { return p.x + p.y * 3 + p.z * 7; }

static struct S2 make2(unsigned char a) {
  struct S2 t = {a, (unsigned char)(a + 1)};
  return t;
}
static struct S4 make4(int x) {
  struct S4 t = g4;
  t.f0 += x;
  return t;
}
static struct S6 make6(int x) {
  struct S6 t = {x, x + 1, x + 2};
  return t;
}

int main(void) {
  struct S1 s1 = {7};
  struct S2 s2 = {3, 4};
  struct S6 s6 = {1, 2, 3};
  return take1(s1) + take2(s2) + take4(g4) + take6(s6) + (int)make4(1).f0 * 10 + make2(8).b * 100 +
         make6(2).z * 1000;
}
