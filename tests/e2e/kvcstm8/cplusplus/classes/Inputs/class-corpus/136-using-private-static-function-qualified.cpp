// expect: Pe265
struct B { static int h(); }; class D : public B { using B::h; }; int f() { return D::h(); }
