// expect: Pe135
struct S { int f(); }; int S::g() { return 1; }
