// expect: accept
struct P { int x; }; P make(P p) { P q = p; q = p; return q; }
