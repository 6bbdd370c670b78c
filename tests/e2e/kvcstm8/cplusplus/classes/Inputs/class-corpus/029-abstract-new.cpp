// expect: Pe322
struct A { virtual void f() = 0; }; A* p = new A;
