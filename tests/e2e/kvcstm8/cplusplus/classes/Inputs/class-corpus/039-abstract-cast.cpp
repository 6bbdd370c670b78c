// expect: Pe389
struct A { virtual void f() = 0; }; struct B : A { void f(); }; void g(B& b) { (A)b; }
