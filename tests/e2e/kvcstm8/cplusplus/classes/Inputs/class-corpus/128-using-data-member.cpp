// expect: accept
struct B { int x; }; struct D : private B { public: using B::x; }; int g(D& d) { return d.x; }
