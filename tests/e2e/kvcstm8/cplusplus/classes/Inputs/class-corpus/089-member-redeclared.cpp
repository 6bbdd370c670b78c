// expect: Pe403
struct S { void f(); void f(); };
