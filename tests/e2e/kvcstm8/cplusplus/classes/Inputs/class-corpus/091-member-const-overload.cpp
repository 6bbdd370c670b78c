// expect: accept
struct S { int f(); int f() const; }; int g(S& s, const S& c) { return s.f() + c.f(); }
