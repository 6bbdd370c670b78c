// expect: Pe404
struct S { friend inline int main(); };
