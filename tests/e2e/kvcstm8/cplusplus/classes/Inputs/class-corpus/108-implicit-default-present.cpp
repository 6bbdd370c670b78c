// expect: accept
struct A { A(); }; struct B { A a; }; B b;
