// expect: accept
struct A { ~A(); }; struct B { A a; }; void f() { B b; }
