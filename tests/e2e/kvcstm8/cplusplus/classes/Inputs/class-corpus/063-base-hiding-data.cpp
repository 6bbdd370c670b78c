// expect: accept
struct B { int x; }; struct D : B { char x; }; char g(D& d) { return d.x; }
