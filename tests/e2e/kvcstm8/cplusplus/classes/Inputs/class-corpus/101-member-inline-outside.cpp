// expect: accept
struct S { int f(); }; inline int S::f() { return 1; }
