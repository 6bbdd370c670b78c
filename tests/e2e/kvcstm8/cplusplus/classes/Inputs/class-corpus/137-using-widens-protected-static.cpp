// expect: accept
class B { protected: static int s; static int h(); }; struct D : B { using B::s; using B::h; }; int f() { return D::s + D::h(); }
