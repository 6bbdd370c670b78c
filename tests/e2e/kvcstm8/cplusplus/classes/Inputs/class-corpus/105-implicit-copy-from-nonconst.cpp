// expect: accept
struct A { A(A&); }; struct B { A a; }; void f(B& cb) { B b2(cb); }
