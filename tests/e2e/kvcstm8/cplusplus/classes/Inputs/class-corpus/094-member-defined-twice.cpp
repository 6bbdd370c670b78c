// expect: Pe302
struct S { int f() { return 1; } }; int S::f() { return 2; }
