// expect: Pe265
struct B { static int s; }; class D : public B { using B::s; }; int f() { return D::s; }
