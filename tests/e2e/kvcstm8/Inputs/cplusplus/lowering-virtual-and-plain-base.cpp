// A class reached as a virtual base and as a non-virtual one.
struct K0 { virtual int k(); int m; ~K0(); };
int K0::k() { return 0; }
K0::~K0() {}
struct K1 : virtual K0 { int n; int k(); };
int K1::k() { return 1; }
struct K2 : K1, K0 { int p; K2(); };
K2::K2() : p(2) {}
int read(K2& x) { K1& one = x; return one.m + one.k() + x.n + x.p; }
int make() { K2 x; return read(x); }
