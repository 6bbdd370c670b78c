// expect: accept
struct B { virtual ~B(); }; struct D : B { ~D(); }; void kill(B* b) { delete b; }
