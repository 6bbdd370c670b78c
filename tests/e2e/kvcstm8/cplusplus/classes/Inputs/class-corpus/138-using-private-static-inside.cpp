// expect: accept
struct B { static int s; }; class D : public B { using B::s; public: static int g() { return s + D::s; } }; int f() { return D::g() + B::s; }
