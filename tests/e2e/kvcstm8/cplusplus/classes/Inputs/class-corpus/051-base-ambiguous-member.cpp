// expect: Pe266
struct L { int x; }; struct R { int x; }; struct D : L, R {}; int g(D& d) { return d.x; }
