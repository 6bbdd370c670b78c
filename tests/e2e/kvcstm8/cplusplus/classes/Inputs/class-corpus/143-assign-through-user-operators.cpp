// expect: accept
struct C { C& operator=(C&); }; void g(C& a, C& b) { a = b; }
struct E { int x; }; void h(E& a, const E& b) { a = b; }
// An operator= taking int leaves the implicit copy assignment in place, so a = c compiles.
struct F { F& operator=(int); }; void k(F& a, F& b, const F& c) { a = b; a = 3; a = c; }
// H's const parameter lets K's implicit assignment take a const source.
struct H { H& operator=(const H&); }; struct K : H { int y; }; void m(K& a, const K& b) { a = b; }
template<class T> struct Z { T v; }; void n(Z<int>& a, const Z<int>& b) { a = b; }
