// expect: Pe1086
struct S { int f(); }; int g(const S& s) { return s.f(); }
