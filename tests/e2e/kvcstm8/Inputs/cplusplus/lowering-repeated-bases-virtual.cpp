// Repeated non-virtual bases beside virtual bases.

// A is a base of both B and C, beside the virtual base V they share.
struct V { virtual int v(); int vv; V(); };
int V::v() { return 1; }
V::V() : vv(0) {}
struct A { virtual int f(); int a; };
int A::f() { return 2; }
struct B : virtual V, A { int b; int f(); };
int B::f() { return 3; }
struct C : virtual V, A { int c; int v(); };
int C::v() { return 4; }
struct D : B, C { int d; D(); };
D::D() : d(5) {}
int read(D& d) { return d.v() + d.b + d.c + d.vv; }

// Two virtual bases, each with its own W; R overrides W's function for both.
struct W { virtual int w(); int m; ~W(); };
int W::w() { return 6; }
W::~W() {}
struct P : W { int p; };
struct Q : W { int q; };
struct R : virtual P, virtual Q { int r; R(); int w(); };
R::R() : r(7) {}
int R::w() { return 8; }
int call(R& r) { return r.w() + r.p + r.q; }
int make() { R r; return call(r); }
