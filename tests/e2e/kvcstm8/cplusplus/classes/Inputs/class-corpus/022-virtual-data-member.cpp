// expect: Pe377
struct S { virtual int x; };
