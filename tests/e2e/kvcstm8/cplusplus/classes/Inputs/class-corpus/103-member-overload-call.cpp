// expect: accept
struct S { int f(int); int f(char); }; int g(S& s) { return s.f('a') + s.f(1); }
