// expect: accept
struct X {}; struct Y : X {}; struct B { virtual X* f(); }; struct D : B { Y* f(); };
