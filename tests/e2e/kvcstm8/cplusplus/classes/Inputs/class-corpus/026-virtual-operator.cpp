// expect: accept
struct B { virtual B& operator=(const B&); }; struct D : B {};
