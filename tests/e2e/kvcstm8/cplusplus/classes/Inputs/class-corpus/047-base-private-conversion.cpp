// expect: Pe269
struct B {}; class D : private B {}; B* g(D* d) { return d; }
