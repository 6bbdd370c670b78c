// expect: accept
struct B { int x; }; struct D : B {}; int g(D& d) { return d.x; }
