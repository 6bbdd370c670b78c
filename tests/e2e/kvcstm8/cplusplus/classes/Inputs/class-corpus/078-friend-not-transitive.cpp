// expect: Pe265
class S { int x; friend struct F; }; class F { friend struct G; }; struct G { int g(S& s) { return s.x; } };
