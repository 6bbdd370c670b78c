// expect: accept
class S { int x; friend int peek(S&); }; int peek(S& s) { return s.x; }
