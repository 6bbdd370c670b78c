// expect: Pe369
struct S { int& r; }; S s;
