// expect: accept
struct B {}; struct D : B {}; B* g(D* d) { return d; }
