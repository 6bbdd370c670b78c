// expect: accept
struct B { int f(int); }; struct D : B { using B::f; void f(int); }; void g(D& d) { d.f(1); }
