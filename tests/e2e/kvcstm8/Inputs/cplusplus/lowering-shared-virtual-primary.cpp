// R : P, Q with the nearly empty V the virtual primary base of both: V lies with P (at 0, R's
// table pointer), so the table of the Q at 2 calls V's function through a virtual thunk that
// moves `this` by the entry Q's table holds for it.
struct V { virtual void f(); };
struct P : virtual V { virtual void p(); };
struct Q : virtual V { virtual void q(); };
struct R : P, Q { R(); };
R::R() {}
void V::f() {}
void Q::q() {}
