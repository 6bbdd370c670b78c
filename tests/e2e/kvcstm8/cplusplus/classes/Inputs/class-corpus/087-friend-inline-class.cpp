// expect: Pe277
struct K {}; struct S { friend inline class K; };
