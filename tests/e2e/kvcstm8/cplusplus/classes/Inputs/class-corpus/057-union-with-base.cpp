// expect: Pe241
struct B {}; union U : B { int x; };
