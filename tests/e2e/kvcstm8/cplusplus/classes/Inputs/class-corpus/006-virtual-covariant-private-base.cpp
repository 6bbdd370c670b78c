// expect: Pe317
struct X {}; struct Y : private X {}; struct B { virtual X* f(); }; struct D : B { Y* f(); };
