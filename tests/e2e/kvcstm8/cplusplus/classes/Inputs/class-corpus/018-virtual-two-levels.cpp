// expect: accept
struct A { virtual int f(); }; struct B : A {}; struct C : B { int f(); }; int g(A& a) { return a.f(); }
