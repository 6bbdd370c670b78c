// expect: Pe265
class B { int x; }; struct D : B { int g() { return x; } };
