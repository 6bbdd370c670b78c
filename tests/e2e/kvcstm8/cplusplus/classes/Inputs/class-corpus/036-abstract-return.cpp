// expect: Pe323
// g++: accept
struct A { virtual void f() = 0; }; A make();
