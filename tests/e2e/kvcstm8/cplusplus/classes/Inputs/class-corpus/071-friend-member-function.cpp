// expect: accept
struct F; class S { int x; friend struct T; }; struct T { int g(S& s); }; int T::g(S& s) { return s.x; }
