// expect: accept
struct B { virtual int f(); }; struct D : B { int f(); }; int use(B& b) { return b.f(); }
