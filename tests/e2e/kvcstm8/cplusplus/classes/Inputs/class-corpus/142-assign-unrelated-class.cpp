// expect: Pe312
struct F { F& operator=(int); }; struct G {}; void k(F& a, G& b) { a = b; }
