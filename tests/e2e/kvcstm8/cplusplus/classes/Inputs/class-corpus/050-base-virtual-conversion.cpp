// expect: accept
struct B { int x; }; struct L : virtual B {}; struct R : virtual B {}; struct D : L, R {}; B* g(D* d) { return d; } int h(D& d) { return d.x; }
