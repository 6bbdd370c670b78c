// Final overriders of functions of virtual bases.
// One virtual-call entry per function in E's table as a virtual base: C's f and D's k share E's
// overriders' entries, and the destructors of C, D and E share one.
struct A { int a; virtual int f() { return 1; } virtual ~A() {} };
struct B { int b; virtual int g() { return 2; } };
struct C : virtual A, B { int c; int f() { return 3; } };
struct D : virtual A { int d; virtual int k() { return 4; } };
struct E : C, D { int e; E() {} int f() { return 5; } int k() { return 9; } };
struct F : virtual E { int x; F() {} int g() { return 6; } virtual int h() { return 7; } };
struct G : F { G() {} ~G() {} int h() { return 8; } };

// R is nearly empty: S1's primary base, and so T1's and U's (at 0). S2 overrides R's r, off that
// primary chain: U's own table calls S2's r through R's table.
struct R { virtual void r() {} };
struct S1 : virtual R { int s; virtual void s1() {} };
struct S2 : virtual R { int t; void r() {} };
struct T1 : S1, S2 { int u; T1() {} virtual void t1() {} };
struct T2 : virtual T1 { int w; T2() {} void s1() {} };
struct U : T2 { U() {} void t1() {} };

int use() {
  G g;
  A* a = &g;
  B* b = &g;
  D* d = &g;
  U u;
  R* r = &u;
  r->r();
  return a->f() + b->g() + d->k();
}
