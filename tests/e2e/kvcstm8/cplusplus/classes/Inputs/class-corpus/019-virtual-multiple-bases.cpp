// expect: accept
struct A { virtual int f(); }; struct B { virtual int g(); }; struct C : A, B { int f(); int g(); };
