// expect: Pe317
struct B { virtual int f(); }; struct D : B { char f(); };
