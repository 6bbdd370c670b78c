// expect: Pe319
struct S { void f() = 0; };
