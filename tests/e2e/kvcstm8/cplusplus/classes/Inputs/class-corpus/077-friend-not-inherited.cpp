// expect: Pe265
class S { int x; friend struct F; }; struct F {}; struct G : F { int g(S& s) { return s.x; } };
