// expect: Pe410
class B { protected: int x; }; struct D : B { int g(B& b) { return b.x; } };
