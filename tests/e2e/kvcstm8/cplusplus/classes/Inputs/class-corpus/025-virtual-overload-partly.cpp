// expect: accept
struct B { virtual void f(int); virtual void f(char); }; struct D : B { void f(int); }; void g(D& d) { d.f(1); }
