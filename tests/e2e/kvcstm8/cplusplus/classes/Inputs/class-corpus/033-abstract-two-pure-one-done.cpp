// expect: Pe322
struct A { virtual void f() = 0; virtual void g() = 0; }; struct B : A { void f(); }; B b;
