// expect: Pe265
struct B { int x; }; class D : private B {}; int g(D& d) { return d.x; }
