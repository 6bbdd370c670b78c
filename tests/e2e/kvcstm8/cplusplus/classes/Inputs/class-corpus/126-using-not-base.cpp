// expect: Pe264
struct A { int x; }; struct D { using A::x; };
