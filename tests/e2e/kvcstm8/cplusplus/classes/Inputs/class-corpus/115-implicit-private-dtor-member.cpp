// expect: Pe330
class A { ~A(); }; struct B { A a; }; void f() { B b; }
