// expect: Pe317
struct X {}; struct Y {}; struct B { virtual X* f(); }; struct D : B { Y* f(); };
