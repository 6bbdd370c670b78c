// expect: Pe291
struct A { A(int); }; struct B { A a; }; B b;
