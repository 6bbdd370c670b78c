// expect: Pe369
struct S { const int c; }; S s;
