// expect: Pe322
struct A { virtual void f() = 0; }; struct N {}; struct B : N, A {}; B b;
