// expect: Pe317
struct X {}; struct Y1 : X {}; struct Y2 : X {}; struct Y : Y1, Y2 {}; struct B { virtual X* f(); }; struct D : B { Y* f(); };
