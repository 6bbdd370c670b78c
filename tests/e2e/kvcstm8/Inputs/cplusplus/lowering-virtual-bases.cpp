// A diamond: B and C share one virtual base A, which D holds once, after its own members.
struct A {
  int a;
  A(int x) : a(x) {}
  virtual ~A();
  virtual int get() { return a; }
};
A::~A() {}

struct B : virtual A {
  int b;
  B() : A(1), b(2) {}
  int get() { return b; }
};
struct C : virtual A {
  int c;
  C() : A(3), c(4) {}
};
// D builds A itself (B's and C's A(1) and A(3) do not run for a D).
struct D : B, C {
  int d;
  D() : A(5), d(6) {}
};

A* up(D* p) { return p; }
int call(D* p) { return p->get(); }
int use() {
  D d;
  return call(&d) + up(&d)->a;
}
