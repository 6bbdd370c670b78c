#include "member-routines.h"
int f() { N::V<char> v; N::W w; U<char> u; P p; return v.get() + w + u.t + p.a; }
namespace N { int h() { static W w; return w.a; } }
int g(int k) { if (k) { static P p; return p.a; } return 0; }
