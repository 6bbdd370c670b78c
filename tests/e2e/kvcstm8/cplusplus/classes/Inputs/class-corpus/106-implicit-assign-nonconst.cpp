// expect: accept
struct C { C& operator=(C&); }; struct D : C {}; void f(D& a, D& b) { a = b; }
