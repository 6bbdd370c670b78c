// expect: accept
struct A { virtual void f() = 0; virtual void g() = 0; }; struct B : A { void f(); }; struct C : B { void g(); }; C c;
