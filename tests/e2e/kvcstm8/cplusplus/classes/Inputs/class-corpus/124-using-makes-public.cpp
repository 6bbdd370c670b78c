// expect: accept
class B { protected: int x; }; struct D : B { using B::x; }; int g(D& d) { return d.x; }
