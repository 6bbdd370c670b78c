// expect: accept
struct X {}; struct Y : public X {}; struct B { virtual X& f(); }; struct D : B { Y& f(); };
