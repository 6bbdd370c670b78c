// expect: Pe265
struct B { static int s; }; class D : public B { using B::s; }; struct E : D { int g() { return s; } };
