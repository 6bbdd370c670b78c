// Each constructor keeps the argument it was given, converted to its parameter's type, and
// which constructor ran; copies are counted. main returns 0 when every object holds what the
// conversions make of its arguments, else the number of the first object that does not.
static int copies;

struct L { L(long a) : v(a) {} long v; };
struct B8 { B8(unsigned char a) : v(a) {} int v; };
struct S {
  S(int a) : k(1), v(a) {}
  S(double a) : k(2), v(int(a * 2)) {}
  int k, v;
};
struct D { D(int a, int b = 4) : v(a * 10 + b) {} int v; };
struct C {
  C(int a) : v(a) {}
  C(const C& o) : v(o.v + 100) { ++copies; }
  int v;
};
struct From { operator C() const { return C(9); } };
struct P { int x, y; };
struct Base { int b; };
struct Derived : Base { int d; };
struct FromBase { FromBase(const Base& o) : v(o.b) {} int v; };
struct Two {
  Two(short a) : k(1), v(a) {}
  Two(long a) : k(2), v(int(a)) {}
  int k, v;
};
struct Ptr {
  Ptr(const char* s) : k(s[0]) {}
  Ptr(void*) : k(2) {}
  int k;
};
struct Def { Def() : v(7) {} Def(int a) : v(a) {} int v; };
struct Holder {
  S s;
  C c;
  Holder() : s(2.0f), c(C(4)) {}
};
struct Zeroed { Def d; int z; };

int main() {
  L l1(-3);
  if (l1.v != -3L) return 1;
  L l2('a');
  if (l2.v != 97) return 2;
  B8 b(300);
  if (b.v != 44) return 3;
  S s1(1.5);
  if (s1.k != 2 || s1.v != 3) return 4;
  S s2('c');
  if (s2.k != 1 || s2.v != 99) return 5;
  D d1(1);
  if (d1.v != 14) return 6;
  D d2(2, 5);
  if (d2.v != 25) return 7;
  C c1(C(5));
  if (c1.v != 5 || copies != 0) return 8;
  From f;
  C c2(f);
  if (c2.v != 9 || copies != 0) return 9;
  C c3(c1);
  if (c3.v != 105 || copies != 1) return 10;
  P p1 = {3, 4};
  P p2(p1);
  if (p2.x != 3 || p2.y != 4) return 11;
  P p3 = P();
  if (p3.x != 0 || p3.y != 0) return 12;
  Derived der;
  der.b = 6;
  FromBase fb(der);
  if (fb.v != 6) return 13;
  Two t1((short)1);
  Two t2(70000L);
  if (t1.k != 1 || t2.k != 2 || t2.v != int(70000L)) return 14;
  Ptr q1("s");
  Ptr q2((void*)0);
  if (q1.k != 's' || q2.k != 2) return 15;
  S* n1 = new S(2);
  C* n2 = new C(C(3));
  if (n1->k != 1 || n1->v != 2 || n2->v != 3 || copies != 1) return 16;
  Holder h;
  if (h.s.k != 2 || h.s.v != 4 || h.c.v != 4 || copies != 1) return 17;
  Zeroed z = Zeroed();
  if (z.z != 0 || z.d.v != 7) return 18;
  Def e = Def(8);
  if (e.v != 8) return 19;
  delete n1;
  delete n2;
  return 0;
}
