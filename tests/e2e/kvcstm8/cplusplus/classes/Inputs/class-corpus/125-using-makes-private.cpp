// expect: Pe265
struct B { int x; }; class D : public B { using B::x; }; int g(D& d) { return d.x; }
