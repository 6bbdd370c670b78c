// expect: Pe070
struct B; struct D : B {};
