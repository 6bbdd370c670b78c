// expect: accept
struct N { struct K {}; }; struct S { friend class N::K; };
