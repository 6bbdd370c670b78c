// expect: Pe314
struct S { virtual static void f(); };
