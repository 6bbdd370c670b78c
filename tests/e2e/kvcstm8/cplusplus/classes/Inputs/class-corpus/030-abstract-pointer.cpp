// expect: accept
struct A { virtual void f() = 0; }; A* p = 0; void g(A& a) { a.f(); }
