// expect: Pe245
struct S { int f(); }; int g() { return S::f(); }
