// expect: Pe371
struct C { C& operator=(C&); }; struct D : C {}; void f(D& a, const D& b) { a = b; }
