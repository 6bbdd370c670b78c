// expect: Pe070
struct D : D {};
