// expect: accept
class S { int x; friend class V; }; class V { public: int g(S& s) { return s.x; } }; int h(S& s) { V v; return v.g(s); }
