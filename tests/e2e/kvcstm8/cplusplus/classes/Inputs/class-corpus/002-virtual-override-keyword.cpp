// expect: accept
struct B { virtual int f() const; }; struct D : B { virtual int f() const; };
