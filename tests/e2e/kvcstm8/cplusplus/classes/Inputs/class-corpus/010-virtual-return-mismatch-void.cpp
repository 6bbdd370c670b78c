// expect: Pe317
struct B { virtual void f(); }; struct D : B { int f(); };
