// expect: Pe322
struct A { virtual void f() = 0; }; A a;
