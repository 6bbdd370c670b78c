// expect: Pe135
struct B {}; struct D : B { using B::nothing; };
