// expect: Pe397
struct S { int& r; S(); }; void f(S& a, S& b) { a = b; }
