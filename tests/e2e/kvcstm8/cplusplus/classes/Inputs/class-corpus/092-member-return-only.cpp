// expect: Pe403
struct S { int f(); char f(); };
