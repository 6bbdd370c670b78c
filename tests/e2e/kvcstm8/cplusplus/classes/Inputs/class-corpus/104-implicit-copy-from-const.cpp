// expect: Pe289
struct A { A(A&); }; struct B { A a; }; void f(const B& cb) { B b2(cb); }
