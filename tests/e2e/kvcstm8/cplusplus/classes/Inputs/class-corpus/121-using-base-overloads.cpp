// expect: accept
struct B { void f(int); }; struct D : B { using B::f; void f(char); }; void g(D& d) { d.f(1); d.f('c'); }
