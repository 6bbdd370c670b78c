// expect: accept
struct B { int f(); }; class D : B { public: using B::f; }; int g(D& d) { return d.f(); }
