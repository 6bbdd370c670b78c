// expect: accept
struct S { int f(int a = 1); }; int g(S& s) { return s.f(); }
