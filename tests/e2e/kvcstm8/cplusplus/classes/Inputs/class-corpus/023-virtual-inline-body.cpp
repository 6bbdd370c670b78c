// expect: accept
struct B { virtual int f() { return 1; } }; struct D : B { int f() { return 2; } }; int g(B* b) { return b->f(); }
