// expect: accept
class S { int x; friend class F; }; class F { int g(S& s) { return s.x; } };
