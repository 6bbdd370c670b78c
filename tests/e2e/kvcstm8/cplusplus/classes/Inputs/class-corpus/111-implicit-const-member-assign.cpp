// expect: Pe397
struct S { const int c; S(); }; void f(S& a, S& b) { a = b; }
