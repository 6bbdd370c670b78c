// expect: Pe371
struct C { C& operator=(C&); }; void g(C& a, const C& b) { a = b; }
