// Virtual bases with virtual bases of their own, and a function overridden inside a virtual base.
struct P { int p; virtual int f() { return p; } };
struct Q { int q; virtual int g() { return q; } };
struct S : P, Q { int s; };  // Q at 4 in S
// V overrides Q::g, which lies 4 bytes into V's virtual base S.
struct V : virtual S { int v; V() {} int g() { return v; } };
// V is a virtual base with virtual bases: T's VTT has a part for it, and T builds S before V.
struct T : virtual V { int t; T() {} };
// A nearly empty virtual base shares F's table pointer: F embeds it at 0.
struct E { virtual ~E() {} };
struct F : virtual E { F() {} };
// The nearly empty I is the primary base of M, which is N's: all three share N's table pointer.
struct I { virtual int id() = 0; virtual ~I() {} };
struct M : virtual I { int m; M() : m(1) {} };
struct N : M { N() {} int id() { return m; } };
// I is M's primary base in MO, at 0; O's construction group for MO, which has no M, gives I a
// table of its own.
struct O : virtual I { int o; O() : o(2) {} int id() { return o; } };
struct MO : M, O { MO() {} int id() { return m; } };

int use() {
  T t;
  Q* q = &t;
  F f;
  N n;
  MO mo;
  return q->g() + n.id() + mo.id();
}
