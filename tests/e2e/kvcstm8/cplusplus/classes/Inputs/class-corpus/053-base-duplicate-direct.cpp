// expect: Pe263
struct B {}; struct D : B, B {};
