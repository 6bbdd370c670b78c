// expect: accept
struct A { A(const A&); A(); }; struct B { A a[2]; }; void f(B& b) { B c(b); }
