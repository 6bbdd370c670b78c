// expect: Pe265
class B { int x; }; struct D : B { using B::x; };
