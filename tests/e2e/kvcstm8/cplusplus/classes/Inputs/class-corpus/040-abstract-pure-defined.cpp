// expect: accept
struct A { virtual void f() = 0; }; void A::f() {} struct B : A { void f() { A::f(); } }; B b;
