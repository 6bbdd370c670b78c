// expect: accept
struct A { virtual void f() = 0; }; void g(A& a); void h(const A* a);
