// expect: Pe265
struct B { int x; }; class D : B {}; int g(D& d) { return d.x; }
