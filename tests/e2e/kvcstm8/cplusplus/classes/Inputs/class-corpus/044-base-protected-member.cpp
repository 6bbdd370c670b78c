// expect: accept
class B { protected: int x; }; struct D : B { int g() { return x; } };
