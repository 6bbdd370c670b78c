// expect: Pe377
struct S { friend virtual void f(); };
