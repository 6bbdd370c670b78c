// expect: accept
class S { int x; friend int peek(const S& s) { return s.x; } }; int use(S& s) { return peek(s); }
