// expect: accept
struct B { B(int); }; struct D : B { D() : B(1) {} }; D d;
