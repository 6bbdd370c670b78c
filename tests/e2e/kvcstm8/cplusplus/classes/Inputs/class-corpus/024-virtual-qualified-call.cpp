// expect: accept
struct B { virtual int f(); }; struct D : B { int f() { return B::f(); } };
