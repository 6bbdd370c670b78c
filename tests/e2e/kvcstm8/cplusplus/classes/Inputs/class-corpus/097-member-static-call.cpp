// expect: accept
struct S { static int f(); }; int g() { return S::f(); }
