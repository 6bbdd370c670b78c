// expect: accept
class B { int x; friend struct D; }; struct D : B { int g() { return x; } };
