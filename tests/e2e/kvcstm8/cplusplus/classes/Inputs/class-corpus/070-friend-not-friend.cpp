// expect: Pe265
class S { int x; }; int peek(S& s) { return s.x; }
