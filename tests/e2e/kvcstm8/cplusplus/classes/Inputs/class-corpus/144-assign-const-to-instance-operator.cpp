// expect: Pe371
template<class T> struct W { W& operator=(W&); }; void f(W<int>& a, const W<int>& b) { a = b; }
