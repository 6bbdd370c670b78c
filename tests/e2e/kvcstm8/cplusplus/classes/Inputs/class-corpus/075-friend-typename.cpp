// expect: Pe1011
struct N { struct K {}; }; struct S { friend typename N::K; };
