// expect: Pe330
class B { B& operator=(const B&); public: B(); }; struct D : B {}; void f(D& a, D& b) { a = b; }
