// expect: Pe286
struct B {}; struct L : B {}; struct R : B {}; struct D : L, R {}; B* g(D* d) { return d; }
