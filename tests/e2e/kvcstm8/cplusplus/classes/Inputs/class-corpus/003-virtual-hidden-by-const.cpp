// expect: accept
struct B { virtual int f(); }; struct D : B { int f() const; }; int g(D& d) { return d.f(); }
