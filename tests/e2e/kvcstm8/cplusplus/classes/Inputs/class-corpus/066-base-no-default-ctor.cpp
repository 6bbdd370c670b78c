// expect: Pe291
struct B { B(int); }; struct D : B {}; D d;
