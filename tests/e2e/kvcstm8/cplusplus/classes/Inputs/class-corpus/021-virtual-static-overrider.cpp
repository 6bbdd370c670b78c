// expect: Pe314
struct B { virtual void f(); }; struct D : B { static void f(); };
