// expect: accept
class B { public: int x; }; class D : private B { public: B::x; }; int g(D& d) { return d.x; }
