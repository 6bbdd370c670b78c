// expect: accept
class B { protected: static int n; }; struct D : B { int g() { return n; } };
