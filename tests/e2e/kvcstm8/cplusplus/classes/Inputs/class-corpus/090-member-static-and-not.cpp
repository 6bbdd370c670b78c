// expect: Pe403
struct S { static void f(int); void f(int); };
