// expect: Pe265
struct B { int f(); }; class D : public B { using B::f; }; int g(D& d) { return d.f(); }
