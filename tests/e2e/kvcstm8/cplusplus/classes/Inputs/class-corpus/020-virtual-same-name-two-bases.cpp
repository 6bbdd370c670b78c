// expect: accept
struct A { virtual int f(); }; struct B { virtual int f(); }; struct C : A, B { int f(); };
