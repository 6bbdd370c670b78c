// expect: Pe320
struct S { virtual void f() = 1; };
